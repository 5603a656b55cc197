// SPDX-License-Identifier: GPL-3.0-or-later
#include "HotSincingTexts.h"
#include "StockPictures.h"
#include "TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Translation context under which the resource texts are looked up directly in the module.
const char* const Context = "THotSincingForm";

// The placeholders Res::Format fills, in the order they appear: the translation must keep
// both the kinds and the order, because arguments are handed out by position.
QStringList formatPlaceholders(const QString& text)
{
    // Matches %s, %d and %f with an optional one-digit precision, so "%.1f of %s" yields "%.1f"
    // then "%s". The list is not sorted, so a change in order counts as a difference.
    static const QRegularExpression re(QStringLiteral("%(\\.\\d)?[sdf]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// The numbered placeholders of tr() texts; their order may change, their set may not.
QStringList numberedPlaceholders(const QString& text)
{
    // Matches % followed by digits. Sorting lets "%2 then %1" and "%1 then %2" compare equal,
    // while a lost or added number still differs.
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// Only spaces count, not tabs. The run itself is returned, so the exact number of spaces is
// compared.
QString leadingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return text.left(n);
}

// Counts spaces back from the end: for "a  " it returns two spaces, and for an all-space text it
// returns the whole text.
QString trailingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return text.right(n);
}

// A single Cyrillic character is enough to count the text as Bulgarian.
bool hasCyrillic(const QString& text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

// One message of the translation source.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    // Set when the translation element carries type="unfinished".
    bool unfinished = false;
};

QList<TsMessage> readTsFile(const QString& path, QString* error)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    // The reader acts on start elements only; a context's name element sets the context for the
    // messages that follow it.
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage current;
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Each message starts from an empty record, so nothing carries over from the one
            // before.
            current = TsMessage();
            current.context = context;
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The message is appended when its translation is read. The source must therefore come
            // first, and a message without a translation element is never recorded.
            current.unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            current.translation = xml.readElementText();
            messages << current;
        }
    }
    // On a parse error the messages read so far are returned along with the error; on an open
    // failure the list is empty.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Translator installed by installModule; cleanup removes it from the application and deletes
    // it.
    std::unique_ptr<QTranslator> m_module;

    void installModule()
    {
        m_module = std::make_unique<QTranslator>();
        // CICLARA_BGR is the path of the compiled module, given as a macro; it also serves as the
        // failure message.
        QVERIFY2(m_module->load(QStringLiteral(CICLARA_BGR)), CICLARA_BGR);
        QVERIFY(QCoreApplication::installTranslator(m_module.get()));
    }

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup()
    {
        // Removing the module lets the next test start with the built-in English texts.
        if (m_module)
            QCoreApplication::removeTranslator(m_module.get());
        m_module.reset();
        m_home.reset();
    }

    void withoutModuleTextsAreEnglish()
    {
        // Without a module, every entry comes back as its built-in UTF-8 text.
        for (const Res::Entry& e : Res::Entries())
            QCOMPARE(Res::Text(e.name), QString::fromUtf8(e.text));
        QCOMPARE(Res::Text("TemperatureCaptionF"), QStringLiteral("Temperature \u00b0F"));
    }

    void moduleIsBulgarian()
    {
        installModule();
        QCOMPARE(m_module->language(), QStringLiteral("bg_BG"));
    }

    void labelsComeBackInBulgarian_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        // Each row gives a resource name, its arguments and the expected Bulgarian result.
        QTest::newRow("ovulation")
            << QByteArray("CVOvulationCaption") << QVariantList() << QStringLiteral("Овулация");
        QTest::newRow("warning caption shares the error text")
            << QByteArray("CiclaraWarning") << QVariantList() << QStringLiteral("Грешка в Ciclara");
        QTest::newRow("degree sign before a hex letter")
            << QByteArray("TemperatureCaptionF") << QVariantList()
            << QStringLiteral("Температура °F");
        QTest::newRow("period with days")
            << QByteArray("CVPeriodCaption") << QVariantList{QStringLiteral("5")}
            << QStringLiteral("Мензис 5 дни");
        QTest::newRow("line break kept")
            << QByteArray("ExistingUserError") << QVariantList{QStringLiteral("Maria")}
            << QStringLiteral("Потребителят Maria вече съществува.\nМоля, изберете друго име.");
        QTest::newRow("escaped characters")
            << QByteArray("NameDelimiterError") << QVariantList()
            << QStringLiteral("Потребителското име не може да съдържа нито един от следните "
                              "знаци:\n\\ / : * ? \" < > | ");
        // The arguments follow the placeholders in order: 1.7 prints with two decimals as 1.70,
        // and 61.4 as given.
        QTest::newRow("numbers in order")
            << QByteArray("WResultText")
            << QVariantList{1.7, QStringLiteral("м"), 61.4, QStringLiteral("кг")}
            << QStringLiteral("При ръст 1.70 м идеалното ви тегло е 61.4 кг.");
    }

    void labelsComeBackInBulgarian()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        installModule();
        QCOMPARE(Res::Text(name.constData(), args), expected);

        // Releasing the module brings the built-in English back.
        QCoreApplication::removeTranslator(m_module.get());
        for (const Res::Entry& e : Res::Entries()) {
            // Only the entry this row named is checked.
            if (name == e.name)
                QCOMPARE(Res::Text(e.name), QString::fromUtf8(e.text));
        }
    }

    void cycleViewHintsComeBackInBulgarian()
    {
        const QString english = StockPictures::Hint(CycleView::StepBmp);
        installModule();
        // The hint is read again after the module is installed, so it must be looked up at call
        // time rather than kept from the first call.
        const QString bulgarian = StockPictures::Hint(CycleView::StepBmp);
        QVERIFY(bulgarian != english);
        QVERIFY(bulgarian.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))));
    }

    void everyResourcesTextIsTranslated()
    {
        installModule();
        QStringList problems;
        for (const Res::Entry& e : Res::Entries()) {
            const QString english = QString::fromUtf8(e.text);
            // An empty result means the module has no text for this source in the context.
            const QString direct = m_module->translate(Context, e.text);
            const QString shown = Res::Text(e.name);
            const QString label = QString::fromLatin1(e.name) + QStringLiteral(": ");
            // Problems are collected for all entries and reported together in one failure.
            if (direct.isEmpty()) {
                problems << label + QStringLiteral("no translation");
                continue;
            }
            // Res::Text with no arguments must give exactly what the module holds.
            if (shown != direct)
                problems << label + QStringLiteral("Res::Text does not return the module's text");
            if (!hasCyrillic(direct))
                problems << label + QStringLiteral("not Bulgarian: ") + direct;
            // Kinds and order must both match, since Res::Format hands out arguments by position.
            if (formatPlaceholders(direct) != formatPlaceholders(english))
                problems << label + QStringLiteral("placeholders ") +
                                formatPlaceholders(direct).join(QLatin1Char(' ')) +
                                QStringLiteral(" instead of ") +
                                formatPlaceholders(english).join(QLatin1Char(' '));
            if (direct.count(QLatin1Char('\n')) != english.count(QLatin1Char('\n')))
                problems << label + QStringLiteral("line breaks differ");
            // Runs of spaces at both ends must match exactly.
            if (leadingBlanks(direct) != leadingBlanks(english) ||
                trailingBlanks(direct) != trailingBlanks(english))
                problems << label + QStringLiteral("leading or trailing blanks differ");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every message of the source file, not only the resources texts: finished, compiled
    // into the module, and with the placeholders, accelerator, line breaks and edge blanks
    // the screens rely on.
    void everyMessageOfTheSourceIsSound()
    {
        installModule();
        QList<TsMessage> messages;
        const QDir sources(QStringLiteral(CICLARA_TS_DIR));
        // All Bulgarian sources in the folder are read; an empty folder fails the test.
        const QStringList files = sources.entryList({QStringLiteral("*_bg.ts")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            QString error;
            messages << readTsFile(sources.filePath(file), &error);
            QVERIFY2(error.isEmpty(), qPrintable(file + QStringLiteral(": ") + error));
        }
        QVERIFY(!messages.isEmpty());
        QStringList problems;
        for (const TsMessage& m : messages) {
            const QString label =
                m.context + QStringLiteral(" \"") + m.source + QStringLiteral("\": ");
            // Unfinished or empty translations are reported and not checked further.
            if (m.unfinished || m.translation.isEmpty()) {
                problems << label + QStringLiteral("not translated");
                continue;
            }
            // The context and source are turned back into UTF-8, because translate takes byte
            // strings.
            const QByteArray context = m.context.toUtf8();
            const QByteArray source = m.source.toUtf8();
            // The compiled module must give the source file's translation exactly, so a module
            // built from an older source is caught.
            if (m_module->translate(context.constData(), source.constData()) != m.translation)
                problems << label + QStringLiteral("compiled module differs from the source");
            if (formatPlaceholders(m.translation) != formatPlaceholders(m.source) ||
                numberedPlaceholders(m.translation) != numberedPlaceholders(m.source))
                problems << label + QStringLiteral("placeholders differ");
            // An ampersand followed by another character marks an accelerator; only its presence
            // is compared, not which letter it sits on.
            const bool sourceAccel = m.source.contains(QRegularExpression(QStringLiteral("&[^&]")));
            const bool translationAccel =
                m.translation.contains(QRegularExpression(QStringLiteral("&[^&]")));
            if (sourceAccel != translationAccel)
                problems << label + QStringLiteral("accelerator added or lost");
            if (m.translation.count(QLatin1Char('\n')) != m.source.count(QLatin1Char('\n')))
                problems << label + QStringLiteral("line breaks differ");
            if (leadingBlanks(m.translation) != leadingBlanks(m.source) ||
                trailingBlanks(m.translation) != trailingBlanks(m.source))
                problems << label + QStringLiteral("leading or trailing blanks differ");
            // A leading | must be kept or left out in the same way in both texts.
            if (m.source.startsWith(QLatin1Char('|')) != m.translation.startsWith(QLatin1Char('|')))
                problems << label + QStringLiteral("hint bar differs");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
