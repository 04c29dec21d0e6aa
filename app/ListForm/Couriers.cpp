/*
 * Defines the class tables for the list courier and its system-information subclass.
 */
#include "app/ListForm/Couriers.h"

JQ_CLASS_TABLE(ListForm::ListCourier, "ListForm::ListCourier")
JQ_CLASS_TABLE(ListForm::SystemInfoCourier, "ListForm::SystemInfoCourier")
