<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TCiclaraMainForm</name>
    <message>
        <source>Info :</source>
        <translation>Информация:</translation>
    </message>
    <message>
        <source>&amp;Main</source>
        <translation>&amp;Главно</translation>
    </message>
    <message>
        <source>&amp;Change active User</source>
        <translation>&amp;Смяна на активния потребител</translation>
    </message>
    <message>
        <source>|Displays Change active User dialog</source>
        <translation>|Показва прозореца за смяна на активния потребител</translation>
    </message>
    <message>
        <source>&amp;Administrate Users</source>
        <translation>&amp;Управление на потребителите</translation>
    </message>
    <message>
        <source>|Displays Administrate Users dialog - add, delete, edit user information and password.</source>
        <translation>|Показва прозореца за управление на потребителите – добавяне, изтриване, промяна на данните и паролата на потребител.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Из&amp;ход</translation>
    </message>
    <message>
        <source>|Exits Ciclara</source>
        <translation>|Затваря Ciclara</translation>
    </message>
    <message>
        <source>&amp;Cycle</source>
        <translation>&amp;Цикъл</translation>
    </message>
    <message>
        <source>Cycle view</source>
        <translation>Преглед на циклите</translation>
    </message>
    <message>
        <source>|Displays Cycle View screen</source>
        <translation>|Показва екрана за преглед на циклите</translation>
    </message>
    <message>
        <source>Add cycle</source>
        <translation>Добавяне на цикъл</translation>
    </message>
    <message>
        <source>|Displays Add new cycle window</source>
        <translation>|Показва прозореца за добавяне на нов цикъл</translation>
    </message>
    <message>
        <source>Cycle chart</source>
        <translation>Диаграма на циклите</translation>
    </message>
    <message>
        <source>|Displays Cycle Chart screen</source>
        <translation>|Показва екрана с диаграмата на циклите</translation>
    </message>
    <message>
        <source>&amp;Temperature</source>
        <translation>&amp;Температура</translation>
    </message>
    <message>
        <source>Temperature view</source>
        <translation>Преглед на температурите</translation>
    </message>
    <message>
        <source>|Displays Temperature View screen</source>
        <translation>|Показва екрана за преглед на температурите</translation>
    </message>
    <message>
        <source>Add temperature</source>
        <translation>Добавяне на температура</translation>
    </message>
    <message>
        <source>|Displays Add Temperature window</source>
        <translation>|Показва прозореца за добавяне на температура</translation>
    </message>
    <message>
        <source>Temperature chart</source>
        <translation>Температурна крива</translation>
    </message>
    <message>
        <source>|Displays Temperature Chart screen</source>
        <translation>|Показва екрана с температурната крива</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Инструменти</translation>
    </message>
    <message>
        <source>Prediction</source>
        <translation>Прогноза</translation>
    </message>
    <message>
        <source>|Displays Prediction screen</source>
        <translation>|Показва екрана за прогноза на циклите</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Дневник</translation>
    </message>
    <message>
        <source>|Displays Schedule edit screen</source>
        <translation>|Показва екрана за попълване на дневника</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>|Displays Options screen</source>
        <translation>|Показва прозореца с настройките</translation>
    </message>
    <message>
        <source>Calculate ideal weight/height</source>
        <translation>Изчисляване на идеално тегло/ръст</translation>
    </message>
    <message>
        <source>Export to &amp;Excel</source>
        <translation>Експорт в &amp;Excel</translation>
    </message>
    <message>
        <source>|Exports data to Microsoft Excel</source>
        <translation>|Експортира данните в Microsoft Excel</translation>
    </message>
    <message>
        <source>Export to &amp;Word</source>
        <translation>Експорт в &amp;Word</translation>
    </message>
    <message>
        <source>|Exports data to Microsoft Word</source>
        <translation>|Експортира данните в Microsoft Word</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Помощ</translation>
    </message>
    <message>
        <source>Ciclara &amp;Help</source>
        <translation>&amp;Помощ за Ciclara</translation>
    </message>
    <message>
        <source>|Displays Help topics</source>
        <translation>|Показва темите на помощта</translation>
    </message>
    <message>
        <source>Ciclara H&amp;ome page</source>
        <translation>&amp;Уебсайт на Ciclara</translation>
    </message>
    <message>
        <source>|Navigates to home page</source>
        <translation>|Отваря уебсайта на програмата</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;За програмата</translation>
    </message>
    <message>
        <source>|Displays information about the program</source>
        <translation>|Показва информация за програмата</translation>
    </message>
    <message>
        <source>Cycle View</source>
        <translation>Цикли</translation>
    </message>
    <message>
        <source>Add Cycle</source>
        <translation>Нов цикъл</translation>
    </message>
    <message>
        <source>Cycle Chart</source>
        <translation>Диаграма</translation>
    </message>
    <message>
        <source>Temp View</source>
        <translation>Температ.</translation>
    </message>
    <message>
        <source>Add Temp</source>
        <translation>Нова т°</translation>
    </message>
    <message>
        <source>Temp Chart</source>
        <translation>Т° крива</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Дневник</translation>
    </message>
    <message>
        <source>The cycle table %1 cannot be opened:
%2</source>
        <translation>Таблицата с циклите %1 не може да бъде отворена:
%2</translation>
    </message>
    <message>
        <source>The table %1 cannot be opened:
%2</source>
        <translation>Таблицата %1 не може да бъде отворена:
%2</translation>
    </message>
</context>
<context>
    <name>Uninstall</name>
    <message>
        <source>Uninstall Ciclara</source>
        <translation>Премахване на Ciclara</translation>
    </message>
    <message>
        <source>This copy of Ciclara was not installed into a prefix (%1 is missing in %2). Nothing was removed.</source>
        <translation>Това копие на Ciclara не е инсталирано в префикс (%1 липсва в %2). Нищо не е премахнато.</translation>
    </message>
    <message>
        <source>Remove Ciclara from %1?

Your diaries in %2 stay where they are.</source>
        <translation>Да се премахне ли Ciclara от %1?

Дневниците ви в %2 остават на мястото си.</translation>
    </message>
    <message>
        <source>Removed %1</source>
        <translation>Премахнат: %1</translation>
    </message>
    <message>
        <source>Kept %1 (it belongs to another copy of Ciclara)</source>
        <translation>Запазен: %1 (принадлежи на друго копие на Ciclara)</translation>
    </message>
    <message>
        <source>Could not remove %1</source>
        <translation>Не може да бъде премахнат: %1</translation>
    </message>
    <message>
        <source>Ciclara was removed from %1: %2 files and folders.</source>
        <translation>Ciclara е премахната от %1: %2 файла и папки.</translation>
    </message>
    <message>
        <source>Its conduit was removed from the HotSync host.</source>
        <translation>Модулът ѝ за HotSync (conduit) е премахнат.</translation>
    </message>
    <message>
        <source>No conduit registration was found to remove.</source>
        <translation>Не е намерена регистрация на модула за HotSync (conduit), която да бъде премахната.</translation>
    </message>
    <message>
        <source>%1 files could not be removed; they are listed in the output.</source>
        <translation>%1 файла не можаха да бъдат премахнати; те са изброени в изхода.</translation>
    </message>
    <message>
        <source>Your diaries stay in %1.</source>
        <translation>Дневниците ви остават в %1.</translation>
    </message>
</context>
</TS>
