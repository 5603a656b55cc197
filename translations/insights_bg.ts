<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>Insights</name>
    <message>
        <source>S&amp;tatistics</source>
        <translation>С&amp;татистика</translation>
    </message>
    <message>
        <source>|Displays the statistics of your cycles</source>
        <translation>|Показва статистиката на вашите цикли</translation>
    </message>
</context>
<context>
    <name>TStatisticsForm</name>
    <message>
        <source>Cycle length (days)</source>
        <translation>Дължина на цикъла (дни)</translation>
    </message>
    <message>
        <source>Period (days)</source>
        <translation>Менструация (дни)</translation>
    </message>
    <message>
        <source>last %1</source>
        <translation>последните %1</translation>
    </message>
    <message>
        <source>all</source>
        <translation>всички</translation>
    </message>
    <message>
        <source>Counted</source>
        <translation>Преброени</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Средно</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Медиана</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Стандартно отклонение</translation>
    </message>
    <message>
        <source>Shortest</source>
        <translation>Най-кратък</translation>
    </message>
    <message>
        <source>Longest</source>
        <translation>Най-дълъг</translation>
    </message>
    <message>
        <source>Predicted start</source>
        <translation>Прогнозно начало</translation>
    </message>
    <message>
        <source>Likely range</source>
        <translation>Вероятен период</translation>
    </message>
    <message>
        <source>Next cycle</source>
        <translation>Следващ цикъл</translation>
    </message>
    <message>
        <source>The one after</source>
        <translation>Следващият след него</translation>
    </message>
    <message>
        <source>The third</source>
        <translation>Третият</translation>
    </message>
    <message>
        <source>Cycle lengths count the days from one start to the next, so the newest cycle has none yet. The predicted start uses the program&apos;s average cycle length; the likely range is the average of the last %1 cycles, widened by their standard deviation. These figures describe your records: they are not a method of contraception.</source>
        <translation>Дължината на цикъла е броят дни от едно начало до следващото, затова най-новият цикъл още няма дължина. Прогнозното начало използва средната дължина на цикъла в програмата; вероятният период е средната стойност на последните %1 цикъла, разширена с тяхното стандартно отклонение. Тези числа описват вашите записи: те не са метод за контрацепция.</translation>
    </message>
    <message>
        <source>Statistics of your cycles. Cycles recorded: %1</source>
        <translation>Статистика на вашите цикли. Записани цикли: %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>needs two completed cycles</source>
        <translation>нужни са два завършени цикъла</translation>
    </message>
</context>
</TS>
