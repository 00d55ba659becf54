#include "ui/SystemHighContrast.h"

#include <QProcess>
#include <QStandardPaths>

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

DesktopThemeHints readDesktopThemeHints() { return DesktopThemeReading().hints(); }

DesktopThemeReading::DesktopThemeReading()
{
    m_hints.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    if (!m_hints.gtkThemeVariable.isEmpty())
        return;  // it decides alone; no need to ask the settings
    m_gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (m_gsettings.isEmpty())
        return;
    m_highContrast = askGnomeSetting(m_gsettings, kA11ySchema, QStringLiteral("high-contrast"));
    m_gtkTheme = askGnomeSetting(m_gsettings, kDesktopSchema, QStringLiteral("gtk-theme"));
}

DesktopThemeReading::~DesktopThemeReading() = default;

DesktopThemeHints DesktopThemeReading::hints()
{
    if (m_gsettings.isEmpty())
        return m_hints;
    if (const auto highContrast = gnomeSetting(*m_highContrast))
        m_hints.highContrastSetting = *highContrast == u"true";
    m_hints.gtkThemeSetting = gnomeSetting(*m_gtkTheme).value_or(QString());
    // The colour scheme only turns high contrast around; without it, it is not asked.
    if (m_hints.highContrastSetting.value_or(false) || namesHighContrast(m_hints.gtkThemeSetting))
        m_hints.colourSchemeSetting =
            gnomeSetting(m_gsettings, kDesktopSchema, QStringLiteral("color-scheme")).value_or(QString());
    m_gsettings.clear();  // answered
    m_highContrast.reset();
    m_gtkTheme.reset();
    return m_hints;
}

}  // namespace quorvel::ui
