<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>TWeightHeightForm</name>
    <message>
        <source>Ideal weight / height</source>
        <translation>Идеално тегло / ръст</translation>
    </message>
    <message>
        <source>|Use this window to calculate your ideal height or weight</source>
        <translation>|Използвайте този прозорец, за да изчислите идеалния си ръст или тегло</translation>
    </message>
    <message>
        <source>Calculate ideal weight</source>
        <translation>Изчисли идеално тегло</translation>
    </message>
    <message>
        <source>|Shows dialog to fill data for calculation of ideal weight </source>
        <translation>|Показва полетата за данните, от които се изчислява идеалното тегло </translation>
    </message>
    <message>
        <source>Calculate ideal height</source>
        <translation>Изчисли идеален ръст</translation>
    </message>
    <message>
        <source>|Shows dialog to fill data for calculation of ideal height </source>
        <translation>|Показва полетата за данните, от които се изчислява идеалният ръст </translation>
    </message>
    <message>
        <source>|Enter your height/weight</source>
        <translation>|Въведете ръста/теглото си</translation>
    </message>
    <message>
        <source>|List of the possible height measures</source>
        <translation>|Списък на възможните мерни единици за ръст</translation>
    </message>
    <message>
        <source>|List of the possible weight measures</source>
        <translation>|Списък на възможните мерни единици за тегло</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Изчисли</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>фута</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>метра</translation>
    </message>
    <message>
        <source>hands</source>
        <translation>длани</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>инча</translation>
    </message>
    <message>
        <source>pica</source>
        <translation>пики</translation>
    </message>
    <message>
        <source>points</source>
        <translation>пункта</translation>
    </message>
    <message>
        <source>pounds</source>
        <translation>фунта</translation>
    </message>
    <message>
        <source>kilograms</source>
        <translation>килограма</translation>
    </message>
    <message>
        <source>newtons</source>
        <translation>нютона</translation>
    </message>
    <message>
        <source>troy ounces</source>
        <translation>тройунции</translation>
    </message>
    <message>
        <source>stones</source>
        <translation>стоуна</translation>
    </message>
    <message>
        <source>ounces (oz)</source>
        <translation>унции (oz)</translation>
    </message>
    <message>
        <source>height</source>
        <translation>ръст</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>тегло</translation>
    </message>
    <message>
        <source>Calculate your ideal weight on the base of your height!</source>
        <translation>Изчислете идеалното си тегло въз основа на ръста си!</translation>
    </message>
    <message>
        <source>Calculate your ideal height on the base of your weight!</source>
        <translation>Изчислете идеалния си ръст въз основа на теглото си!</translation>
    </message>
    <message>
        <source> :</source>
        <translation> :</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number. Enter digits, with a full stop before the decimals, for example 1.70.</source>
        <translation>„%1“ не е число. Въведете цифри, с точка пред десетичните знаци, например 1.70.</translation>
    </message>
    <message>
        <source>Height must be more than %1 %2</source>
        <translation>Ръстът трябва да е повече от %1 %2</translation>
    </message>
    <message>
        <source>Height must be less than %1 %2</source>
        <translation>Ръстът трябва да е по-малко от %1 %2</translation>
    </message>
    <message>
        <source>Weight must be more than %1 %2</source>
        <translation>Теглото трябва да е повече от %1 %2</translation>
    </message>
    <message>
        <source>Weight must be less than %1 %2</source>
        <translation>Теглото трябва да е по-малко от %1 %2</translation>
    </message>
    <message>
        <source>Your ideal weight, given a height of %1 %2, should be %3 %4.</source>
        <translation>При ръст %1 %2 идеалното ви тегло е %3 %4.</translation>
    </message>
    <message>
        <source>Your ideal height, given a weight of %1 %2, should be %3 %4.</source>
        <translation>При тегло %1 %2 идеалният ви ръст е %3 %4.</translation>
    </message>
</context>
</TS>
