// single_instance_probe <channel> <lock file> [text]: becomes the first instance and prints
// "primary", then the line it receives ("received <line>"); or hands the text over to the
// first instance, prints "sent" (or "not sent") and ends with 0 either way, as the program does.
#include "host/single_instance.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: single_instance_probe <channel> <lock file> [text]\n");
        return 2;
    }
    lumivo::host::SingleInstance instance({arguments.at(1), arguments.at(2)});
    if (!instance.isPrimary()) {
        const bool sent = instance.sendToPrimary(arguments.value(3));
        std::printf(sent ? "sent\n" : "not sent\n");
        return 0;
    }
    std::printf("primary\n");
    std::fflush(stdout);
    QObject::connect(
        &instance, &lumivo::host::SingleInstance::messageReceived, [](const QString &line) {
            std::printf("received %s\n", qPrintable(line));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
