<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AppModel</name>
    <message>
        <source>Day %lld of the year</source>
        <translation>年の%lld日目</translation>
    </message>
</context>
</TS>
