<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>|Use this window to change calendar appearance and temperature scale</source>
        <translation>|Използвайте този прозорец, за да промените вида на календара и температурната скала</translation>
    </message>
    <message>
        <source>Celendar color scheme</source>
        <translation>Цветова схема на календара</translation>
    </message>
    <message>
        <source>|Blue scheme </source>
        <translation>|Синя схема </translation>
    </message>
    <message>
        <source>|Orange scheme </source>
        <translation>|Оранжева схема </translation>
    </message>
    <message>
        <source>|Yellow scheme </source>
        <translation>|Жълта схема </translation>
    </message>
    <message>
        <source>|Green scheme </source>
        <translation>|Зелена схема </translation>
    </message>
    <message>
        <source>|Brown scheme </source>
        <translation>|Кафява схема </translation>
    </message>
    <message>
        <source>Week starts on</source>
        <translation>Седмицата започва в</translation>
    </message>
    <message>
        <source>|Select day for start of calendar week</source>
        <translation>|Изберете деня, с който започва седмицата в календара</translation>
    </message>
    <message>
        <source>Temperature scale</source>
        <translation>Температурна скала</translation>
    </message>
    <message>
        <source>|Check box to view temperature in degrees Celsius</source>
        <translation>|Отметнете, за да виждате температурата в градуси по Целзий</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Целзий</translation>
    </message>
    <message>
        <source>|Check box to view temperature in degrees Fahrenheit</source>
        <translation>|Отметнете, за да виждате температурата в градуси по Фаренхайт</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Фаренхайт</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Език</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Български</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английски</translation>
    </message>
    <message>
        <source>Start date : </source>
        <translation>Начална дата: </translation>
    </message>
    <message>
        <source>|Calendar preview</source>
        <translation>|Преглед на календара</translation>
    </message>
    <message>
        <source>Week days and month names in native language</source>
        <translation>Дни от седмицата и имена на месеците на родния език</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тказ</translation>
    </message>
</context>
</TS>
