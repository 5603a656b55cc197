<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TAddNewTempForm</name>
    <message>
        <source>Add new temperature</source>
        <translation>Добавяне на нова температура</translation>
    </message>
    <message>
        <source>|Use this window to add new temperature reading</source>
        <translation>|Използвайте този прозорец, за да добавите ново измерване на температурата</translation>
    </message>
    <message>
        <source>|Select temperature by clicking on the thermometer</source>
        <translation>|Изберете температура с щракване върху термометъра</translation>
    </message>
    <message>
        <source>Temperature date : </source>
        <translation>Дата на температурата : </translation>
    </message>
    <message>
        <source>|Choose a date for the temperature readings</source>
        <translation>|Изберете дата за измерването на температурата</translation>
    </message>
    <message>
        <source>|Enter the temperature reading either directly or by spin buttons</source>
        <translation>|Въведете температурата направо или със стрелките</translation>
    </message>
    <message>
        <source>You can choose temperature by clicking on Thermometer.</source>
        <translation>Можете да изберете температура с щракване върху термометъра.</translation>
    </message>
    <message>
        <source>    OK</source>
        <translation>    OK</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Отказ </translation>
    </message>
    <message>
        <source>Please enter the temperature reading as a number, for example %1.</source>
        <translation>Моля, въведете температурата като число, например %1.</translation>
    </message>
</context>
<context>
    <name>TTemperatureForm</name>
    <message>
        <source>|Use this window to view temperature readings</source>
        <translation>|Използвайте този прозорец, за да разгледате измерените температури</translation>
    </message>
    <message>
        <source>|Displays selected temperature</source>
        <translation>|Показва избраната температура</translation>
    </message>
    <message>
        <source>||Displays all temperature reords by date and value</source>
        <translation>||Показва всички измерени температури по дата и стойност</translation>
    </message>
    <message>
        <source>Delete current temperature</source>
        <translation>Изтрий текущата</translation>
    </message>
    <message>
        <source>|Deletes selected temperature reading</source>
        <translation>|Изтрива избраното измерване на температурата</translation>
    </message>
    <message>
        <source>Delete all temperatures     </source>
        <translation>Изтрий всички     </translation>
    </message>
    <message>
        <source>|Deletes all temperature records</source>
        <translation>|Изтрива всички записи за температура</translation>
    </message>
    <message>
        <source>The temperature reading could not be deleted: %1</source>
        <translation>Измерването на температурата не можа да бъде изтрито: %1</translation>
    </message>
    <message>
        <source>The temperature readings could not be deleted: %1</source>
        <translation>Измерванията на температурата не можаха да бъдат изтрити: %1</translation>
    </message>
    <message>
        <source>|The temperature shift of the selected reading&apos;s cycle, found by three higher readings over the cover line. It describes the readings and is not a method of contraception.</source>
        <translation>|Температурният скок в цикъла на избраното измерване, открит по три по-високи стойности над покривната линия. Той описва измерванията и не е метод за контрацепция.</translation>
    </message>
    <message>
        <source>This reading lies before the first recorded cycle</source>
        <translation>Това измерване е преди първия записан цикъл</translation>
    </message>
    <message>
        <source>No temperature shift found in this cycle yet</source>
        <translation>В този цикъл все още няма открит температурен скок</translation>
    </message>
    <message>
        <source>Temperature shift on %1, cover line %2</source>
        <translation>Температурен скок на %1, покривна линия %2</translation>
    </message>
</context>
<context>
    <name>Temperature</name>
    <message>
        <source>The temperature reading could not be stored: %1</source>
        <translation>Измерването на температурата не можа да бъде записано: %1</translation>
    </message>
    <message>
        <source>the table is not open.</source>
        <translation>таблицата не е отворена.</translation>
    </message>
    <message>
        <source>the file is missing.</source>
        <translation>файлът липсва.</translation>
    </message>
</context>
<context>
    <name>TemperatureGridModel</name>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
</context>
<context>
    <name>Temperatures</name>
    <message>
        <source>The temperature scale could not be saved for %1: %2</source>
        <translation>Температурната скала не можа да бъде записана за %1: %2</translation>
    </message>
    <message>
        <source>&amp;Celsius</source>
        <translation>&amp;Целзий</translation>
    </message>
    <message>
        <source>|Shows and enters temperatures in degrees Celsius</source>
        <translation>|Показва и въвежда температурите в градуси Целзий</translation>
    </message>
    <message>
        <source>&amp;Fahrenheit</source>
        <translation>&amp;Фаренхайт</translation>
    </message>
    <message>
        <source>|Shows and enters temperatures in degrees Fahrenheit</source>
        <translation>|Показва и въвежда температурите в градуси Фаренхайт</translation>
    </message>
</context>
</TS>
