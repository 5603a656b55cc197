<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TExportDialogForm</name>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Exporting data may take a while.</source>
        <translation>Експортът на данните може да отнеме време.</translation>
    </message>
    <message>
        <source>Please wait!</source>
        <translation>Моля, изчакайте!</translation>
    </message>
    <message>
        <source>Spreadsheets (*.xlsx)</source>
        <translation>Електронни таблици (*.xlsx)</translation>
    </message>
    <message>
        <source>Documents (*.odt)</source>
        <translation>Документи (*.odt)</translation>
    </message>
    <message>
        <source>The history could not be written to %1:
%2
No file was saved.</source>
        <translation>Историята не можа да бъде записана в %1:
%2
Не е записан файл.</translation>
    </message>
    <message>
        <source>a spreadsheet program</source>
        <translation>редактор на електронни таблици</translation>
    </message>
    <message>
        <source>a word processor</source>
        <translation>текстов редактор</translation>
    </message>
    <message>
        <source>The history was saved in %1.</source>
        <translation>Историята е записана в %1.</translation>
    </message>
    <message>
        <source>%1 cycle history</source>
        <translation>%1 - история на цикъла</translation>
    </message>
</context>
</TS>
