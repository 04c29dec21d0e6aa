/* The answers of HGL_SetTimer besides 0 (written) and HGL_ERROR (no record): why the middleware
   refused an enabled recording timer. */
#pragma once

#include "platform/hgl/hgl.h"

#define HGL_TIMER_NO_SLOT 5       /* the id names none of the 32 timer slots */
#define HGL_TIMER_OVERLAPPED 39   /* another enabled recording timer of the same tuner overlaps it */
#define HGL_TIMER_BAD_DURATION 41 /* shorter than 5 minutes or longer than a day */
#define HGL_TIMER_START_PASSED 43 /* a once timer that does not start after the current time */
#define HGL_TIMER_BAD_FIELD 44    /* a field out of its range (enabled 0 or 1, days, start time, volume ...) */
#define HGL_TIMER_NOT_KEPT HGL_NOT_KEPT /* taken, but the store could not write it */

#define HGL_TIMER_MIN_DURATION 300
#define HGL_TIMER_MAX_DURATION 86400
#define HGL_TIMER_MAX_YEAR 1100 /* years since 1900 */
