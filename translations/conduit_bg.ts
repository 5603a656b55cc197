<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>Conduit::ActionDialog</name>
    <message>
        <source>Ciclara</source>
        <translation>Ciclara</translation>
    </message>
    <message>
        <source>&amp;Desktop overwrites handheld</source>
        <translation>&amp;Компютърът презаписва джобното устройство</translation>
    </message>
    <message>
        <source>&amp;Handheld overwrites Desktop</source>
        <translation>&amp;Джобното устройство презаписва компютъра</translation>
    </message>
    <message>
        <source>Do &amp;nothing</source>
        <translation>&amp;Нищо да не се прави</translation>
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
        <source>&amp;Help</source>
        <translation>&amp;Помощ</translation>
    </message>
    <message>
        <source>Set &amp;as default</source>
        <translation>Като &amp;основно действие</translation>
    </message>
    <message>
        <source>%1&apos;s Current Settings:</source>
        <translation>Текущи настройки на %1:</translation>
    </message>
    <message>
        <source>Default HotSync Action:</source>
        <translation>Основно действие при HotSync:</translation>
    </message>
    <message>
        <source>Next HotSync Action:</source>
        <translation>Действие при следващия HotSync:</translation>
    </message>
    <message>
        <source>Synchronize the files.</source>
        <translation>Синхронизиране на файловете.</translation>
    </message>
    <message>
        <source>Desktop overwrites Palm organizer.</source>
        <translation>Компютърът презаписва органайзера Palm.</translation>
    </message>
    <message>
        <source>Palm organizer overwrites Desktop.</source>
        <translation>Органайзерът Palm презаписва компютъра.</translation>
    </message>
    <message>
        <source>Do Nothing.</source>
        <translation>Нищо не се прави.</translation>
    </message>
</context>
</TS>
