<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TCiclaraMessageForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Не</translation>
    </message>
</context>
<context>
    <name>THotSincingForm</name>
    <message>
        <source>Ciclara Error</source>
        <translation>Грешка в Ciclara</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ресурси</translation>
    </message>
    <message>
        <source>Temperature in C°:</source>
        <translation>Температура в °C:</translation>
    </message>
    <message>
        <source>Temperature in F°:</source>
        <translation>Температура в °F:</translation>
    </message>
    <message>
        <source>Cycle chart</source>
        <translation>Диаграма на циклите</translation>
    </message>
    <message>
        <source>Average cycle Length = %s days</source>
        <translation>Средна дължина на цикъла = %s дни</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Cycle length</source>
        <translation>Дължина</translation>
    </message>
    <message>
        <source>The last active user %s has been deleted anomalously.
Ciclara will recreate it again.</source>
        <translation>Последният активен потребител %s е бил изтрит неочаквано.
Ciclara ще го създаде отново.</translation>
    </message>
    <message>
        <source>Cycle with the same Start date already exists.</source>
        <translation>Вече има цикъл със същата начална дата.</translation>
    </message>
    <message>
        <source>Temperature with the same date already exists.</source>
        <translation>Вече има температура със същата дата.</translation>
    </message>
    <message>
        <source>Check if %s is installed.</source>
        <translation>Проверете дали %s е инсталиран.</translation>
    </message>
    <message>
        <source>Enter your name first!</source>
        <translation>Първо въведете името си!</translation>
    </message>
    <message>
        <source>Wrong password! Please retype it again.</source>
        <translation>Грешна парола! Моля, въведете я отново.</translation>
    </message>
    <message>
        <source>Wrong password. Try again.</source>
        <translation>Грешна парола. Опитайте отново.</translation>
    </message>
    <message>
        <source>The %s already exists.
Please choose another name.</source>
        <translation>Потребителят %s вече съществува.
Моля, изберете друго име.</translation>
    </message>
    <message>
        <source>Error occured while trying to change user.</source>
        <translation>Възникна грешка при смяната на потребителя.</translation>
    </message>
    <message>
        <source>You cannot delete active user.</source>
        <translation>Не можете да изтриете активния потребител.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %s?</source>
        <translation>Сигурни ли сте, че искате да изтриете %s?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete current cycle?</source>
        <translation>Сигурни ли сте, че искате да изтриете текущия цикъл?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear current day?</source>
        <translation>Сигурни ли сте, че искате да изчистите текущия ден?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear whole month?</source>
        <translation>Сигурни ли сте, че искате да изчистите целия месец?</translation>
    </message>
    <message>
        <source>Are you realy sure you want to delete All cycles?</source>
        <translation>Наистина ли сте сигурни, че искате да изтриете ВСИЧКИ цикли?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete current temperature?</source>
        <translation>Сигурни ли сте, че искате да изтриете текущата температура?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all temperatures?</source>
        <translation>Сигурни ли сте, че искате да изтриете всички температури?</translation>
    </message>
    <message>
        <source>Do you want to add date %s as new cycle?</source>
        <translation>Искате ли да добавите датата %s като нов цикъл?</translation>
    </message>
    <message>
        <source>A User name cannot contain any of the following charecters:
\ / : * ? &quot; &lt; &gt; | </source>
        <translation>Потребителското име не може да съдържа нито един от следните знаци:
\ / : * ? &quot; &lt; &gt; | </translation>
    </message>
    <message>
        <source>Loading users database...</source>
        <translation>Зареждане на базата с потребители...</translation>
    </message>
    <message>
        <source>Running Ciclara...</source>
        <translation>Стартиране на Ciclara...</translation>
    </message>
    <message>
        <source>Period %s days</source>
        <translation>Мензис %s дни</translation>
    </message>
    <message>
        <source>Ovulation</source>
        <translation>Овулация</translation>
    </message>
    <message>
        <source>Predicted days</source>
        <translation>Прогноза</translation>
    </message>
    <message>
        <source>Temperature C°</source>
        <translation>Температура °C</translation>
    </message>
    <message>
        <source>Temperature chart</source>
        <translation>Температурна крива</translation>
    </message>
    <message>
        <source>Cycle History</source>
        <translation>История на циклите</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Начална дата</translation>
    </message>
    <message>
        <source>Period Length</source>
        <translation>Дължина на менструацията</translation>
    </message>
    <message>
        <source>Cycle Length</source>
        <translation>Дължина на цикъла</translation>
    </message>
    <message>
        <source>Temperature History</source>
        <translation>История на температурите</translation>
    </message>
    <message>
        <source>Schedule History</source>
        <translation>История на дневника</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Bleeding</source>
        <translation>Кървене</translation>
    </message>
    <message>
        <source>Pill time</source>
        <translation>Час на хапчето</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Бележка</translation>
    </message>
    <message>
        <source>Heavy</source>
        <translation>Обилно</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Нормално</translation>
    </message>
    <message>
        <source>Slightly</source>
        <translation>Слабо</translation>
    </message>
    <message>
        <source>Ciclara Information</source>
        <translation>Информация от Ciclara</translation>
    </message>
    <message>
        <source>Ciclara Confirmation</source>
        <translation>Потвърждение от Ciclara</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Промяна на потребител</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Нова парола</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Повторете новата парола</translation>
    </message>
    <message>
        <source>Add new User</source>
        <translation>Добавяне на нов потребител</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Парола</translation>
    </message>
    <message>
        <source>Retype password</source>
        <translation>Повторете паролата</translation>
    </message>
    <message>
        <source>The period length must be half or less than cycle length.</source>
        <translation>Дължината на менструацията трябва да е най-много половината от дължината на цикъла.</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>тегло</translation>
    </message>
    <message>
        <source>height</source>
        <translation>ръст</translation>
    </message>
    <message>
        <source>Calcualate your ideal height on the base of your weight!</source>
        <translation>Изчислете идеалния си ръст според теглото си!</translation>
    </message>
    <message>
        <source>Calcualate your ideal weight on the base of your height!</source>
        <translation>Изчислете идеалното си тегло според ръста си!</translation>
    </message>
    <message>
        <source>Your ideal weight, given a height of %f %s, shoud be %.1f %s.</source>
        <translation>При ръст %f %s идеалното ви тегло е %.1f %s.</translation>
    </message>
    <message>
        <source>Your ideal height, given a weight of %.1f %s, shoud be %.2f %s.</source>
        <translation>При тегло %.1f %s идеалният ви ръст е %.2f %s.</translation>
    </message>
    <message>
        <source>Height must be more than %.2f %s</source>
        <translation>Ръстът трябва да е повече от %.2f %s</translation>
    </message>
    <message>
        <source>Heigth must be less then %.2f %s</source>
        <translation>Ръстът трябва да е по-малко от %.2f %s</translation>
    </message>
    <message>
        <source>Weigth must be more then %.2f %s</source>
        <translation>Теглото трябва да е повече от %.2f %s</translation>
    </message>
    <message>
        <source>Weigth must be less then %.2f %s</source>
        <translation>Теглото трябва да е по-малко от %.2f %s</translation>
    </message>
    <message>
        <source>Temperature °F</source>
        <translation>Температура °F</translation>
    </message>
    <message>
        <source>The settings file %s cannot be written.
Ciclara goes on, but the active user and other settings will not be remembered.</source>
        <translation>Файлът с настройките %s не може да бъде записан.
Ciclara продължава, но активният потребител и другите настройки няма да бъдат запомнени.</translation>
    </message>
    <message>
        <source>The table %s is damaged and cannot be read.</source>
        <translation>Таблицата %s е повредена и не може да бъде прочетена.</translation>
    </message>
</context>
<context>
    <name>TLanguageChoiceForm</name>
    <message>
        <source>Language choice</source>
        <translation>Избор на език</translation>
    </message>
    <message>
        <source>Please, choose the desired language for the program:</source>
        <translation>Моля, изберете езика на програмата:</translation>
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
        <source>Your video adapter works in 8bits color depth.</source>
        <translation>Видеоадаптерът ви работи с 8-битова дълбочина на цвета.</translation>
    </message>
    <message>
        <source>To use the full program capabilities, you ought to change the depth to more than 8bits colors.</source>
        <translation>За да използвате всички възможности на програмата, увеличете дълбочината на цвета над 8 бита.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ciclera message</source>
        <translation>Съобщение от Ciclara</translation>
    </message>
</context>
<context>
    <name>TLogoForm</name>
    <message>
        <source>Ciclara</source>
        <translation>Ciclara</translation>
    </message>
    <message>
        <source>Cycle and temperature diary</source>
        <translation>Дневник на цикъла и температурата</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Подготовка...</translation>
    </message>
</context>
</TS>
