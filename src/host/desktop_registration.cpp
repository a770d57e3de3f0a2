#include "desktop_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace lumivo::host {

namespace {
const QLatin1String kLinkScheme(kApplicationId);

QString desktopFileName()
{
    return kLinkScheme + QStringLiteral(".desktop");
}

// An Exec argument as a desktop entry reads it: a plain path as it is; any other in double
// quotes with `\`, `"`, `` ` `` and `$` escaped, and then every backslash doubled again because
// the value itself is an escaped string. A literal "%" is written "%%".
QString execArgument(const QString &path)
{
    const bool plain = !path.isEmpty() && std::all_of(path.cbegin(), path.cend(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral("/._-+").contains(c);
    });
    if (plain)
        return path;
    QString quoted = path;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    for (const QChar special : {QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$')})
        quoted.replace(special, QStringLiteral("\\") + special);
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString writeWhole(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    file.write(bytes);
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

// Writes only what differs: a start that changes nothing touches no file.
QString writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size()
        && existing.readAll() == bytes)
        return {};
    return writeWhole(path, bytes);
}

// The program's icons, carried inside it, and the theme sizes they stand for.
struct ThemeIcon
{
    const char *resource;
    const char *size;
};
constexpr ThemeIcon kThemeIcons[] = {
    {":/icons/32x32.png", "32x32"},
    {":/icons/128x128.png", "128x128"},
    {":/icons/128x128@2x.png", "256x256"},
};

QString installIcons(const QString &themeDir)
{
    for (const ThemeIcon &icon : kThemeIcons) {
        QFile source(QLatin1String(icon.resource));
        if (!source.open(QIODevice::ReadOnly))
            return QStringLiteral("the program carries no icon %1")
                .arg(QLatin1String(icon.resource));
        const QString target = QStringLiteral("%1/%2/apps/%3.png")
                                   .arg(themeDir, QLatin1String(icon.size), kLinkScheme);
        if (QString failed = writeIfChanged(target, source.readAll()); !failed.isEmpty())
            return failed;
    }
    return {};
}
} // namespace

QString desktopEntryText(const QString &programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Lumivo Memory\n"
                          "Exec=%1 %u\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "NoDisplay=false\n"
                          "Categories=Education;\n"
                          "MimeType=x-scheme-handler/%2;\n")
        .arg(execArgument(programPath), kLinkScheme);
}

QString withDefaultHandler(const QString &mimeapps, const QString &mimeType, const QString &handler)
{
    QStringList lines = mimeapps.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = mimeType + QLatin1Char('=') + handler;
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == QLatin1String("[Default Applications]")) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines << QStringLiteral("[Default Applications]") << entry;
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    qsizetype end = section + 1;
    while (end < lines.size() && !lines.at(end).trimmed().startsWith(QLatin1Char('[')))
        ++end;
    bool placed = false;
    for (qsizetype i = section + 1; i < end;) {
        const QString key = lines.at(i).section(QLatin1Char('='), 0, 0).trimmed();
        if (key != mimeType) {
            ++i;
        } else if (placed) {
            lines.removeAt(i);
            --end;
        } else {
            lines[i] = entry;
            placed = true;
            ++i;
        }
    }
    if (!placed) {
        // After the section's last entry, before any blank lines that close it.
        qsizetype at = end;
        while (at > section + 1 && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

RegistrationPlaces userRegistrationPlaces()
{
    return {QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/mimeapps.list"),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/icons/hicolor")};
}

QString registerLinkScheme(const QString &programPath, const RegistrationPlaces &places)
{
    if (places.applicationsDir.isEmpty() || places.mimeappsPath.isEmpty())
        return QStringLiteral("no folder for the user's applications");
    if (!places.iconThemeDir.isEmpty()) {
        if (QString failed = installIcons(places.iconThemeDir); !failed.isEmpty())
            return failed;
    }
    const QString entryPath = places.applicationsDir + QLatin1Char('/') + desktopFileName();
    if (QString failed = writeIfChanged(entryPath, desktopEntryText(programPath).toUtf8());
        !failed.isEmpty())
        return failed;
    QString current;
    QFile existing(places.mimeappsPath);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1: %2")
                .arg(places.mimeappsPath, existing.errorString());
        current = QString::fromUtf8(existing.readAll());
    }
    const QString next = withDefaultHandler(
        current, QStringLiteral("x-scheme-handler/") + kLinkScheme, desktopFileName());
    if (next == current)
        return {};
    return writeWhole(places.mimeappsPath, next.toUtf8());
}

// The program as it was started: through the self-update's "current" link rather than the
// version folder it resolves to, so the registration outlives the next update.
QString startedProgram()
{
    const QString started = QCoreApplication::arguments().value(0);
    if (started.contains(QLatin1Char('/'))) {
        const QFileInfo info(started);
        if (info.isExecutable())
            return info.absoluteFilePath();
    }
    return QCoreApplication::applicationFilePath();
}

QString registerLinkSchemeForUser()
{
    QString program = QDir::toNativeSeparators(startedProgram());
#if defined(Q_OS_WIN)
    if (program.startsWith(QLatin1String("\\\\?\\")))
        program.remove(0, 4);
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\") + kLinkScheme,
                      QSettings::NativeFormat);
    classes.setValue(QStringLiteral("Default"), QString(QStringLiteral("URL:") + kLinkScheme));
    classes.setValue(QStringLiteral("URL Protocol"), QString());
    classes.setValue(QStringLiteral("DefaultIcon/Default"), QString(program + QStringLiteral(",0")));
    // The path in quotes: unquoted, a folder name with a space in it ("C:\Users\A B\...") would
    // make Windows try "C:\Users\A.exe" first.
    classes.setValue(QStringLiteral("shell/open/command/Default"),
                     QString(QLatin1Char('"') + program + QStringLiteral("\" \"%1\"")));
    classes.sync();
    return classes.status() == QSettings::NoError
               ? QString()
               : QStringLiteral("cannot write the link scheme to the user's software classes");
#elif defined(Q_OS_MACOS)
    return {}; // the bundle's Info.plist declares the scheme
#else
    return registerLinkScheme(program, userRegistrationPlaces());
#endif
}

} // namespace lumivo::host
