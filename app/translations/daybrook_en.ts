<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppModel</name>
    <message>
        <source>Day %lld of the year</source>
        <translation>Day %lld of the year</translation>
    </message>
</context>
<context>
    <name>EditorPanel</name>
    <message numerus="yes">
        <source>Add %n Events</source>
        <translation>
            <numerusform>Add %n Event</numerusform>
            <numerusform>Add %n Events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarPages</name>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n calendars were saved by a newer version of Daybrook. They are left untouched.</source>
        <translation>
            <numerusform>%n calendar was saved by a newer version of Daybrook. It is left untouched.</numerusform>
            <numerusform>%n calendars were saved by a newer version of Daybrook. They are left untouched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n calendar files couldn’t be read. They are left untouched.</source>
        <translation>
            <numerusform>%n calendar file couldn’t be read. It is left untouched.</numerusform>
            <numerusform>%n calendar files couldn’t be read. They are left untouched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %n events are deleted from this device. This can’t be undone.</source>
        <translation>
            <numerusform>Its %n event is deleted from this device. This can’t be undone.</numerusform>
            <numerusform>Its %n events are deleted from this device. This can’t be undone.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Importing %n events…</source>
        <translation>
            <numerusform>Importing %n event…</numerusform>
            <numerusform>Importing %n events…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events.</source>
        <translation>
            <numerusform>Imported %n event.</numerusform>
            <numerusform>Imported %n events.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them repeat.</source>
        <translation>
            <numerusform>%n of them repeats.</numerusform>
            <numerusform>%n of them repeat.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events repeat in a way this version can’t show. Only their first occurrence is shown, and the rule is kept.</source>
        <translation>
            <numerusform>%n event repeats in a way this version can’t show. Only its first occurrence is shown, and the rule is kept.</numerusform>
            <numerusform>%n events repeat in a way this version can’t show. Only their first occurrence is shown, and the rule is kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines were not UTF-8 and were read as Latin-1.</source>
        <translation>
            <numerusform>%n line was not UTF-8 and was read as Latin-1.</numerusform>
            <numerusform>%n lines were not UTF-8 and were read as Latin-1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSetsPage</name>
    <message numerus="yes">
        <source>%n calendars shown</source>
        <translation>
            <numerusform>%n calendar shown</numerusform>
            <numerusform>%n calendars shown</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaysOffListPage</name>
    <message numerus="yes">
        <source>%n items can’t be shown in this version. They are kept as they are.</source>
        <translation>
            <numerusform>%n item can’t be shown in this version. It is kept as it is.</numerusform>
            <numerusform>%n items can’t be shown in this version. They are kept as they are.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayCell</name>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RepeatEditor</name>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RepeatSymbols</name>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaySection</name>
    <message numerus="yes">
        <source>%n holidays and days off left out</source>
        <translation>
            <numerusform>%n holiday or day off left out</numerusform>
            <numerusform>%n holidays and days off left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n holidays left out</source>
        <translation>
            <numerusform>%n holiday left out</numerusform>
            <numerusform>%n holidays left out</numerusform>
        </translation>
    </message>
</context>
</TS>
