#pragma once

#include <QtQml/qqmlextensionplugin.h>

// The QML modules of the areas' views are static: a program that loads views imports every
// one of them, once, in one of its files.
#define DAYBROOK_IMPORT_VIEW_MODULES()           \
    Q_IMPORT_QML_PLUGIN(Daybrook_EventsPlugin)   \
    Q_IMPORT_QML_PLUGIN(Daybrook_WeatherPlugin)  \
    Q_IMPORT_QML_PLUGIN(Daybrook_ModelPlugin)    \
    Q_IMPORT_QML_PLUGIN(Daybrook_ControlsPlugin) \
    Q_IMPORT_QML_PLUGIN(Daybrook_MonthPlugin)    \
    Q_IMPORT_QML_PLUGIN(Daybrook_WeekPlugin)     \
    Q_IMPORT_QML_PLUGIN(Daybrook_YearPlugin)     \
    Q_IMPORT_QML_PLUGIN(Daybrook_DayPlugin)      \
    Q_IMPORT_QML_PLUGIN(Daybrook_AgendaPlugin)   \
    Q_IMPORT_QML_PLUGIN(Daybrook_PanelPlugin)    \
    Q_IMPORT_QML_PLUGIN(Daybrook_EditorsPlugin)  \
    Q_IMPORT_QML_PLUGIN(Daybrook_ShellPlugin)
