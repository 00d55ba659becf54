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

/// One GNOME setting as `gsettings get` prints it, without the quotes of a
/// string; nothing when the program or the schema is missing.
std::optional<QString> gnomeSetting(const QString& gsettings, const QString& schema, const QString& key)
{
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), schema, key}, QIODevice::ReadOnly);
    if (!process.waitForFinished(kSettingsWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    QString value = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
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
    const QString a11y = QStringLiteral("org.gnome.desktop.a11y.interface");
    const QString desktop = QStringLiteral("org.gnome.desktop.interface");
    if (const auto highContrast = gnomeSetting(gsettings, a11y, QStringLiteral("high-contrast")))
        hints.highContrastSetting = *highContrast == u"true";
    hints.gtkThemeSetting = gnomeSetting(gsettings, desktop, QStringLiteral("gtk-theme")).value_or(QString());
    // The colour scheme only turns high contrast around; without it, it is not asked.
    if (hints.highContrastSetting.value_or(false) || namesHighContrast(hints.gtkThemeSetting))
        hints.colourSchemeSetting =
            gnomeSetting(gsettings, desktop, QStringLiteral("color-scheme")).value_or(QString());
    return hints;
}

}  // namespace quorvel::ui
