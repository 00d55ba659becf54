// GNOME's settings read in the process, from a schema folder and a settings
// file of the test's own (GIO's key-file backend). GIO reads where they are
// once, on its first use: the environment is set before anything asks.

#include "ui/GnomeSettings.h"
#include "ui/SystemHighContrast.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quorvel::ui::DesktopThemeHints;
using quorvel::ui::gnomeBooleanSetting;
using quorvel::ui::gnomeStringSetting;
using quorvel::ui::HighContrast;

namespace {

// Each default is written in GVariant text form, which is why a string default carries its own
// single quotes inside the element. The high-contrast default is false and the color-scheme
// default is 'default', so an answer of true or prefer-dark can only have come from the user's key
// file.
const char kSchemas[] = R"(<schemalist>
  <schema id="org.gnome.desktop.a11y.interface" path="/org/gnome/desktop/a11y/interface/">
    <key name="high-contrast" type="b"><default>false</default></key>
  </schema>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="gtk-theme" type="s"><default>'Adwaita'</default></key>
    <key name="color-scheme" type="s"><default>'default'</default></key>
  </schema>
</schemalist>
)";

// The user has turned high contrast on and prefers dark; the theme stays the default.
const char kUserSettings[] = R"([org/gnome/desktop/a11y/interface]
high-contrast=true

[org/gnome/desktop/interface]
color-scheme='prefer-dark'
)";

// Returns true only when every byte was accepted. The QFile closes as it goes out of scope, so the
// content is on disk before the caller starts the schema compiler.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The test functions share one folder and one process environment, both prepared by initTestCase,
// which Qt Test runs once before the others. No test function changes a setting afterwards, so
// their order does not matter.
class GnomeSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheUsersSettingsAndTheDefaults();
    void answersNothingForWhatIsNotThere_data();
    void answersNothingForWhatIsNotThere();
    void desktopThemeHintsComeFromTheSettings();

private:
    // Removed with its contents when the test object is destroyed, so the compiled schemas and the
    // key file stay available through the last test function.
    QTemporaryDir m_folder;
};

void GnomeSettingsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString schemas = m_folder.filePath(QStringLiteral("schemas"));
    // The key-file backend looks for glib-2.0/settings/keyfile below XDG_CONFIG_HOME. The first
    // part of this path must therefore stay equal to the folder exported under that name below.
    const QString settings = m_folder.filePath(QStringLiteral("config/glib-2.0/settings"));
    QVERIFY(QDir().mkpath(schemas) && QDir().mkpath(settings));
    QVERIFY(writeFile(schemas + QStringLiteral("/test.gschema.xml"), kSchemas));
    QVERIFY(writeFile(settings + QStringLiteral("/keyfile"), kUserSettings));
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas"));
    QVERIFY2(!compiler.isEmpty(), "glib-compile-schemas (Debian libglib2.0-bin) is needed");
    // GIO does not read the XML itself but the compiled file that this tool writes into the same
    // folder. QProcess::execute gives -2 when the program cannot start and -1 when it crashes, so
    // comparing with 0 covers those cases too.
    QCOMPARE(QProcess::execute(compiler, {schemas}), 0);
    // Only the test's schemas: the folder of the system's is empty here.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_folder.filePath(QStringLiteral("none"))));
    qputenv("GSETTINGS_SCHEMA_DIR", QFile::encodeName(schemas));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("config"))));
    // A GTK_THEME inherited from the session running the test would take precedence over the
    // switch: with Adwaita in it, the request would come out as Off.
    qunsetenv("GTK_THEME");
}

void GnomeSettingsTest::readsTheUsersSettingsAndTheDefaults()
{
    // The schema's default is false, so true shows that the key file was read.
    QCOMPARE(gnomeBooleanSetting("org.gnome.desktop.a11y.interface", "high-contrast"), std::optional<bool>(true));
    QCOMPARE(gnomeStringSetting("org.gnome.desktop.interface", "color-scheme"),
             std::optional<QString>(QStringLiteral("prefer-dark")));
    // The key file has no gtk-theme line, so this value comes from the schema's default.
    QCOMPARE(gnomeStringSetting("org.gnome.desktop.interface", "gtk-theme"),
             std::optional<QString>(QStringLiteral("Adwaita")));
}

void GnomeSettingsTest::answersNothingForWhatIsNotThere_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QByteArray>("key");
    // Chooses which of the two readers the row goes through, so that a key can also be asked for
    // as the wrong type.
    QTest::addColumn<bool>("askedAsBoolean");
    // GIO itself would end the process for the first two.
    QTest::newRow("schema not installed") << QByteArray("org.example.none") << QByteArray("x") << true;
    QTest::newRow("key not in the schema") << QByteArray("org.gnome.desktop.interface") << QByteArray("none")
                                           << false;
    QTest::newRow("string asked as a boolean")
        << QByteArray("org.gnome.desktop.interface") << QByteArray("gtk-theme") << true;
    QTest::newRow("boolean asked as a string")
        << QByteArray("org.gnome.desktop.a11y.interface") << QByteArray("high-contrast") << false;
}

void GnomeSettingsTest::answersNothingForWhatIsNotThere()
{
    QFETCH(QByteArray, schema);
    QFETCH(QByteArray, key);
    QFETCH(bool, askedAsBoolean);
    // Comparing with nullopt keeps "no answer" apart from a real value: a reader that fell back to
    // false or to an empty string would fail here.
    if (askedAsBoolean)
        QCOMPARE(gnomeBooleanSetting(schema.constData(), key.constData()), std::nullopt);
    else
        QCOMPARE(gnomeStringSetting(schema.constData(), key.constData()), std::nullopt);
}

void GnomeSettingsTest::desktopThemeHintsComeFromTheSettings()
{
    // Both ways of getting the hints must agree. The braced list holds copies, so the temporary
    // DesktopThemeReading may be gone while its hints are still being compared.
    for (const DesktopThemeHints& hints :
         {quorvel::ui::readDesktopThemeHints(), quorvel::ui::DesktopThemeReading().hints()}) {
        QCOMPARE(hints.highContrastSetting, std::optional<bool>(true));
        QCOMPARE(hints.gtkThemeSetting, QStringLiteral("Adwaita"));
        // Asked only once the switch is known to be on.
        QCOMPARE(hints.colourSchemeSetting, QStringLiteral("prefer-dark"));
        // The switch is on and the style is dark, hence light on dark; the theme name Adwaita
        // alone would ask for nothing.
        QCOMPARE(quorvel::ui::highContrastAsked(hints), HighContrast::LightOnDark);
    }
}

QTEST_MAIN(GnomeSettingsTest)
#include "test_gnome_settings.moc"
