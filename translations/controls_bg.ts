<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TNiceCalendar</name>
    <message>
        <source>Date : </source>
        <translation>Дата: </translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Предишна година</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Предишен месец</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следващ месец</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Следваща година</translation>
    </message>
</context>
</TS>
