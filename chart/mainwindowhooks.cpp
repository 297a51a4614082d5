/*
 * Builds the shared hooks on first call, so even static initialisers can set them.
 */
#include "chart/mainwindowhooks.h"

MainWindowHooks& TheMainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
