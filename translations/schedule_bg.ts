<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TSheduleEditForm</name>
    <message>
        <source>The month could not be cleared in %1.</source>
        <translation>Месецът не можа да бъде изчистен в %1.</translation>
    </message>
    <message>
        <source>The day %1 is not in the month shown.</source>
        <translation>Денят %1 не е в показания месец.</translation>
    </message>
    <message>
        <source>Shedule edit</source>
        <translation>Дневник</translation>
    </message>
    <message>
        <source>|Use this window to  add cycle notes and schedule pill intake.</source>
        <translation>|Използвайте този прозорец, за да  добавяте бележки за цикъла и да отбелязвате приема на хапчета.</translation>
    </message>
    <message>
        <source>|Move to previous month</source>
        <translation>|Към предишния месец</translation>
    </message>
    <message>
        <source>|Move to next month</source>
        <translation>|Към следващия месец</translation>
    </message>
    <message>
        <source>|Schedule calendar</source>
        <translation>|Календар на дневника</translation>
    </message>
    <message>
        <source>|Check respective box for intesity of bleeding</source>
        <translation>|Отметнете съответното поле за силата на кървенето</translation>
    </message>
    <message>
        <source>Bleeding</source>
        <translation>Кървене</translation>
    </message>
    <message>
        <source>Heavy</source>
        <translation>Силно</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Нормално</translation>
    </message>
    <message>
        <source>Slight</source>
        <translation>Слабо</translation>
    </message>
    <message>
        <source>|Check box to enter pill for selected date and time</source>
        <translation>|Отметнете полето, за да въведете хапче за избраните дата и час</translation>
    </message>
    <message>
        <source>Pill</source>
        <translation>Хапче</translation>
    </message>
    <message>
        <source>|Pill time</source>
        <translation>|Час на хапчето</translation>
    </message>
    <message>
        <source>  Clear day   </source>
        <translation>  Изчисти деня   </translation>
    </message>
    <message>
        <source>|Clears selected date square</source>
        <translation>|Изчиства избрания ден</translation>
    </message>
    <message>
        <source>Clear month</source>
        <translation>Изчисти месеца</translation>
    </message>
    <message>
        <source>|Clears all date squares for selected month</source>
        <translation>|Изчиства всички дни на избрания месец</translation>
    </message>
    <message>
        <source>Note :</source>
        <translation>Бележка :</translation>
    </message>
    <message>
        <source>|Enter note for selected date</source>
        <translation>|Въведете бележка за избраната дата</translation>
    </message>
    <message>
        <source>The diary could not be read: %1</source>
        <translation>Дневникът не можа да бъде прочетен: %1</translation>
    </message>
    <message>
        <source>The entry of %1 could not be stored: %2</source>
        <translation>Записът за %1 не можа да бъде съхранен: %2</translation>
    </message>
</context>
</TS>
