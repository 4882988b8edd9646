/*
 * Defines the shared statics; both pointers stay null until connectDriver runs.
 */
#include "TranslateSettings.h"

bool TranslateSettings::ReservedComment = false;
TranslateSettings* TranslateSettings::current = nullptr;
DriverServices* DriverServices::current = nullptr;
