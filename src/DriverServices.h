// The driver's implementation of the services the translator calls.
#pragma once

#include "TranslateSettings.h"

DriverServices& driverSide();
