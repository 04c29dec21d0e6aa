/*
 * Emits the class tables of two test classes, PlayersRoot and MessageLog.
 */
#include "tests/app/MediaPlayers/players_fixture.h"

JQ_CLASS_TABLE(players_test::PlayersRoot, "players_test::PlayersRoot")
JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")
