<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TAboutForm</name>
    <message>
        <source>Ciclara
Cycle and temperature diary

Copyright © 2026 the Ciclara developers.

This program is free software:
you can redistribute it and/or modify
it under the terms of the
GNU General Public License
as published by the Free Software Foundation,
either version 3 of the License,
or (at your option) any later version.

This program is distributed in the hope
that it will be useful,
but WITHOUT ANY WARRANTY;
without even the implied warranty of
MERCHANTABILITY or FITNESS
FOR A PARTICULAR PURPOSE.
See the GNU General Public License
for more details.

You should have received a copy
of the GNU General Public License
along with this program. If not, see
https://www.gnu.org/licenses/.</source>
        <translation>Ciclara
Дневник на цикъла и температурата

Copyright © 2026 разработчиците на Ciclara.

Тази програма е свободен софтуер:
можете да я разпространявате и/или
променяте съгласно условията на
Общия публичен лиценз на GNU,
публикуван от Фондацията за свободен
софтуер – версия 3 на лиценза или
(по ваш избор) всяка по-късна версия.

Тази програма се разпространява
с надеждата, че ще бъде полезна,
но БЕЗ НИКАКВИ ГАРАНЦИИ;
дори без подразбиращите се гаранции
за ПРОДАВАЕМОСТ или ГОДНОСТ
ЗА ОПРЕДЕЛЕНА ЦЕЛ.
За подробности вижте
Общия публичен лиценз на GNU.

Трябва да сте получили копие
от Общия публичен лиценз на GNU
заедно с тази програма. Ако не,
вижте https://www.gnu.org/licenses/.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Относно</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
