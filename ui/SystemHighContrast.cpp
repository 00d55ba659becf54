#include "ui/SystemHighContrast.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace quorvel::ui {

namespace {

constexpr int kSettingsWaitMs = 2000;

bool namesHighContrast(const QString& theme) { return theme.contains(u"HighContrast", Qt::CaseInsensitive); }

bool namesDark(const QString& text)
{
    return text.contains(u"Inverse", Qt::CaseInsensitive) || text.contains(u"dark", Qt::CaseInsensitive);
}

HighContrast fromTheme(const QString& theme, bool prefersDark)
{
    if (!namesHighContrast(theme))
        return HighContrast::Off;
    return namesDark(theme) || prefersDark ? HighContrast::LightOnDark : HighContrast::DarkOnLight;
}

const QString kA11ySchema = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kDesktopSchema = QStringLiteral("org.gnome.desktop.interface");

/// Starts `gsettings get` for one GNOME setting; gnomeSetting() takes its answer.
std::unique_ptr<QProcess> askGnomeSetting(const QString& gsettings, const QString& schema, const QString& key)
{
    auto process = std::make_unique<QProcess>();
    process->start(gsettings, {QStringLiteral("get"), schema, key}, QIODevice::ReadOnly);
    return process;
}

/// The setting \a process was started for, as `gsettings get` prints it,
/// without the quotes of a string; nothing when the program or the schema is missing.
std::optional<QString> gnomeSetting(QProcess& process)
{
    if (!process.waitForFinished(kSettingsWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    QString value = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> gnomeSetting(const QString& gsettings, const QString& schema, const QString& key)
{
    return gnomeSetting(*askGnomeSetting(gsettings, schema, key));
}

}  // namespace

HighContrast highContrastAsked(const DesktopThemeHints& hints)
{
    const bool prefersDark = hints.colourSchemeSetting.contains(u"dark", Qt::CaseInsensitive);
    if (!hints.gtkThemeVariable.isEmpty())
        return fromTheme(hints.gtkThemeVariable, false);
    if (hints.highContrastSetting.value_or(false))
        return prefersDark || namesDark(hints.gtkThemeSetting) ? HighContrast::LightOnDark
                                                               : HighContrast::DarkOnLight;
    return fromTheme(hints.gtkThemeSetting, prefersDark);
}

DesktopThemeHints readDesktopThemeHints()
{
    DesktopThemeHints hints;
    hints.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    if (!hints.gtkThemeVariable.isEmpty())
        return hints;  // it decides alone; no need to ask the settings
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return hints;
    // The settings always needed are asked side by side.
    const std::unique_ptr<QProcess> highContrast =
        askGnomeSetting(gsettings, kA11ySchema, QStringLiteral("high-contrast"));
    const std::unique_ptr<QProcess> gtkTheme =
        askGnomeSetting(gsettings, kDesktopSchema, QStringLiteral("gtk-theme"));
    if (const auto answer = gnomeSetting(*highContrast))
        hints.highContrastSetting = *answer == u"true";
    hints.gtkThemeSetting = gnomeSetting(*gtkTheme).value_or(QString());
    // The colour scheme only turns high contrast around; without it, it is not asked.
    if (hints.highContrastSetting.value_or(false) || namesHighContrast(hints.gtkThemeSetting))
        hints.colourSchemeSetting =
            gnomeSetting(gsettings, kDesktopSchema, QStringLiteral("color-scheme")).value_or(QString());
    return hints;
}

DesktopThemeReading::DesktopThemeReading()
    : m_thread(QThread::create([this] { m_hints = readDesktopThemeHints(); }))
{
    m_thread->start();
}

DesktopThemeReading::~DesktopThemeReading() { m_thread->wait(); }

DesktopThemeHints DesktopThemeReading::hints()
{
    m_thread->wait();
    return m_hints;
}

}  // namespace quorvel::ui
