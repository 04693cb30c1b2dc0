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
</TS>
