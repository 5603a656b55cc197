<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TChangeUserForm</name>
    <message>
        <source>Change User</source>
        <translation>Смяна на потребител</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Потребител</translation>
    </message>
    <message>
        <source>Choose User from dropdown list</source>
        <translation>Изберете потребител от падащия списък</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Парола</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Въведете паролата</translation>
    </message>
    <message>
        <source>Save my password</source>
        <translation>Запомни паролата ми</translation>
    </message>
    <message>
        <source>Check box if you want Ciclara to remember your password</source>
        <translation>Отметнете, ако искате Ciclara да запомни паролата ви</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Отказ </translation>
    </message>
</context>
<context>
    <name>TNewUserForm</name>
    <message>
        <source>Use this window to enter new user information</source>
        <translation>В този прозорец се въвеждат данните на новия потребител</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Име</translation>
    </message>
    <message>
        <source>Save my password</source>
        <translation>Запомни паролата ми</translation>
    </message>
    <message>
        <source>Check box if you want Ciclara to remember your password</source>
        <translation>Отметнете, ако искате Ciclara да запомни паролата ви</translation>
    </message>
    <message>
        <source>User has full rights</source>
        <translation>Потребителят има пълни права</translation>
    </message>
    <message>
        <source>Check box if you want User to have full rights - add, delete, edit user information.</source>
        <translation>Отметнете, ако искате потребителят да има пълни права – да добавя, изтрива и променя данни на потребители.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отказ</translation>
    </message>
</context>
<context>
    <name>TUsersForm</name>
    <message>
        <source>Administrate users window</source>
        <translation>Управление на потребителите</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Потребители</translation>
    </message>
    <message>
        <source>Displays all User names</source>
        <translation>Показва имената на всички потребители</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отказ</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Нов</translation>
    </message>
    <message>
        <source>Displays Add new user window</source>
        <translation>Показва прозореца за добавяне на нов потребител</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Промени</translation>
    </message>
    <message>
        <source>Displays Edit user window</source>
        <translation>Показва прозореца за промяна на потребител</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Изтрий</translation>
    </message>
    <message>
        <source>Deletes selected User</source>
        <translation>Изтрива избрания потребител</translation>
    </message>
</context>
</TS>
