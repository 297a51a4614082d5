#include "app/chartsettings.h"

