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
</TS>
