<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>CycleGridModel</name>
    <message>
        <source>Start date</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Cycle length</source>
        <translation>Дължина</translation>
    </message>
</context>
<context>
    <name>CycleScreens</name>
    <message>
        <source>This cycle cannot be displayed</source>
        <translation>Цикълът не може да се покаже</translation>
    </message>
    <message>
        <source>Welcome to Ciclara!</source>
        <translation>Добре дошли!</translation>
    </message>
    <message>
        <source>No cycles entered yet</source>
        <translation>Няма цикли</translation>
    </message>
    <message>
        <source>Press &quot;Add Cycle&quot; on the toolbar and enter the first day of your last period.</source>
        <translation>Натиснете „Нов цикъл“ и въведете първия ден на последния мензис.</translation>
    </message>
    <message>
        <source>Only cycles of 15 to 39 days can be drawn. This one is still listed in the table.</source>
        <translation>Могат да се изобразят само цикли от 15 до 39 дни. Този цикъл остава в таблицата.</translation>
    </message>
    <message>
        <source>Add yourself as a user in the Main menu, then add your first cycle.</source>
        <translation>Добавете се като потребител от меню „Главно“, после въведете първия си цикъл.</translation>
    </message>
    <message>
        <source>Please enter the cycle length as a number of days from 1 to 65535.</source>
        <translation>Моля, въведете дължината на цикъла като брой дни от 1 до 65535.</translation>
    </message>
</context>
<context>
    <name>Cycles</name>
    <message>
        <source>The cycle could not be stored:
%1</source>
        <translation>Цикълът не можа да бъде записан:
%1</translation>
    </message>
    <message>
        <source>The cycle cannot be stored: it would lie more than %1 days from its neighbour.</source>
        <translation>Цикълът не може да бъде записан: ще отстои на повече от %1 дни от съседния.</translation>
    </message>
    <message>
        <source>The cycle could not be deleted:
%1</source>
        <translation>Цикълът не можа да бъде изтрит:
%1</translation>
    </message>
    <message>
        <source>The cycle cannot be deleted: the cycle before it would become longer than %1 days.</source>
        <translation>Цикълът не може да бъде изтрит: предишният цикъл би станал по-дълъг от %1 дни.</translation>
    </message>
    <message>
        <source>The cycles could not be deleted:
%1</source>
        <translation>Циклите не можаха да бъдат изтрити:
%1</translation>
    </message>
    <message>
        <source>The cycle table could not be opened again:
%1</source>
        <translation>Таблицата с циклите не можа да бъде отворена отново:
%1</translation>
    </message>
</context>
<context>
    <name>StockPictures</name>
    <message>
        <source>Displays start date, end date
and duration of the bleeding period</source>
        <translation>Показва началната и крайната дата
и продължителността на менструацията</translation>
    </message>
    <message>
        <source>Displays start date, end date
and duration of the ovulation</source>
        <translation>Показва началната и крайната дата
и продължителността на овулацията</translation>
    </message>
    <message>
        <source>Indicates the overlapped days
 from the month when
the cycle starts</source>
        <translation>Отбелязва застъпените дни
 от месеца, в който
започва цикълът</translation>
    </message>
    <message>
        <source>Indicates the overlapped days
from the month when
the cycle ends</source>
        <translation>Отбелязва застъпените дни
от месеца, в който
завършва цикълът</translation>
    </message>
    <message>
        <source>Displays days ruler</source>
        <translation>Показва линийката на дните</translation>
    </message>
    <message>
        <source>Points current day</source>
        <translation>Посочва текущия ден</translation>
    </message>
    <message>
        <source>|Displays records by month and cycle, including start and end date, as well as length of cycle, period and ovulation.</source>
        <translation>|Показва записите по месеци и цикли с началната и крайната дата, както и дължината на цикъла, менструацията и овулацията.</translation>
    </message>
</context>
<context>
    <name>TAddNewCycleForm</name>
    <message>
        <source>Add new cycle</source>
        <translation>Добавяне на нов цикъл</translation>
    </message>
    <message>
        <source>|Use this window to add new cycle</source>
        <translation>|В този прозорец се добавя нов цикъл</translation>
    </message>
    <message>
        <source>Start date : </source>
        <translation>Начална дата: </translation>
    </message>
    <message>
        <source>|Start date of the new cycle</source>
        <translation>|Началната дата на новия цикъл</translation>
    </message>
    <message>
        <source>End date : </source>
        <translation>Крайна дата: </translation>
    </message>
    <message>
        <source>|End date of the new cycle</source>
        <translation>|Крайната дата на новия цикъл</translation>
    </message>
    <message>
        <source>&amp;Period length</source>
        <translation>&amp;Менструация (дни)</translation>
    </message>
    <message>
        <source>|Period length in days</source>
        <translation>|Продължителност на менструацията в дни</translation>
    </message>
    <message>
        <source>Presumed &amp;cycle length</source>
        <translation>Очакван &amp;цикъл (дни)</translation>
    </message>
    <message>
        <source>|Presumed cycle length </source>
        <translation>|Очаквана дължина на цикъла в дни </translation>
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
<context>
    <name>TCiclaraMainForm</name>
    <message>
        <source>The cycle table of %1 is not open, so no cycle can be added.</source>
        <translation>Таблицата с циклите на %1 не е отворена, затова не може да се добави цикъл.</translation>
    </message>
</context>
<context>
    <name>TCiclaraView</name>
    <message>
        <source>Period %s days</source>
        <translation>Мензис %s дни</translation>
    </message>
    <message>
        <source>Ovulation</source>
        <translation>Овулация</translation>
    </message>
</context>
<context>
    <name>TCycleViewForm</name>
    <message>
        <source>|Use this window to view cycle records</source>
        <translation>|В този прозорец се преглеждат записите на циклите</translation>
    </message>
    <message>
        <source>Delete current cycle</source>
        <translation>Изтрий цикъла</translation>
    </message>
    <message>
        <source>|Deletes selected cycle</source>
        <translation>|Изтрива избрания цикъл</translation>
    </message>
    <message>
        <source>Prev cycle</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>|Moves to previous cycle record</source>
        <translation>|Преминава към предишния цикъл</translation>
    </message>
    <message>
        <source>Next cycle</source>
        <translation>Напред</translation>
    </message>
    <message>
        <source>|Moves to next cycle record</source>
        <translation>|Преминава към следващия цикъл</translation>
    </message>
    <message>
        <source>Delete all cycles      </source>
        <translation>Изтрий всички      </translation>
    </message>
    <message>
        <source>|Deletes all cycle data</source>
        <translation>|Изтрива всички данни за циклите</translation>
    </message>
    <message>
        <source>|Displays all cycle reords by start date and cycle records</source>
        <translation>|Показва всички цикли с началната им дата и дължината им</translation>
    </message>
</context>
<context>
    <name>TPredictionForm</name>
    <message>
        <source>Prediction</source>
        <translation>Прогноза</translation>
    </message>
    <message>
        <source>|Use this window to predict cycle start dates </source>
        <translation>|В този прозорец се прогнозират началните дати на циклите </translation>
    </message>
    <message>
        <source>Start date : </source>
        <translation>Начална дата: </translation>
    </message>
    <message>
        <source>|Start date of the Prediction time period</source>
        <translation>|Началната дата на периода за прогноза</translation>
    </message>
    <message>
        <source>End date : </source>
        <translation>Крайна дата: </translation>
    </message>
    <message>
        <source>|End date of the Prediction time period</source>
        <translation>|Крайната дата на периода за прогноза</translation>
    </message>
    <message>
        <source>Based on last cycle end : </source>
        <translation>Край на посл. цикъл: </translation>
    </message>
    <message>
        <source>Average cycle length :</source>
        <translation>Среден цикъл (дни):</translation>
    </message>
    <message>
        <source>|By default the Average cycle length is displayed and can be changed if required</source>
        <translation>|По подразбиране се показва средната дължина на цикъла; при нужда може да се промени</translation>
    </message>
    <message>
        <source>  Predict</source>
        <translation>  Изчисли</translation>
    </message>
    <message>
        <source>|Calculates start date of cycles for selected period</source>
        <translation>|Изчислява началните дати на циклите за избрания период</translation>
    </message>
    <message>
        <source>  Add cycle</source>
        <translation>  Добави</translation>
    </message>
    <message>
        <source>|Adds selected cycle as new cycle</source>
        <translation>|Добавя избрания цикъл като нов цикъл</translation>
    </message>
    <message>
        <source>|Displays calculated start dates of predicted cycles</source>
        <translation>|Показва изчислените начални дати на прогнозираните цикли</translation>
    </message>
    <message>
        <source>The cycle table of %1 is not open, so no cycle can be added.</source>
        <translation>Таблицата с циклите на %1 не е отворена, затова не може да се добави цикъл.</translation>
    </message>
</context>
</TS>
