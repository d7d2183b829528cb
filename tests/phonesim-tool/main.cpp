// Starts the phone simulator with one fake phone and serves until interrupted.

#include "support/phonesim/phonesimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Fake adb server with one phone, for manual runs of adb and QUIB+.");
    parser.addHelpOption();
    parser.addOption({"port", "Port on 127.0.0.1 (0 picks a free one).", "port", "5037"});
    parser.addOption({"serial", "Serial of the fake phone.", "serial", "SIM0001"});
    parser.addOption({"model", "Model of the fake phone.", "model", "Sim_Phone"});
    parser.process(app);

    PhoneSim::PhoneSimulator sim;
    PhoneSim::Phone phone;
    phone.serial = parser.value("serial");
    phone.model = parser.value("model");
    sim.addPhone(phone);
    QTextStream out(stdout);
    if (!sim.start(quint16(parser.value("port").toUInt()))) {
        QTextStream(stderr) << "cannot listen on port " << parser.value("port") << "\n";
        return 1;
    }
    out << "phone simulator on 127.0.0.1:" << sim.port() << " with " << phone.serial << "\n"
        << "try: ANDROID_ADB_SERVER_ADDRESS=127.0.0.1 ANDROID_ADB_SERVER_PORT=" << sim.port() << " adb devices -l\n";
    out.flush();
    return app.exec();
}
