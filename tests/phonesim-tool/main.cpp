// Starts the phone simulator with one fake phone and serves until interrupted.
// With --stream it also plays the device-side server: the phone's screen is a
// moving test picture, and every control message (touches, keys) the program
// sends is printed, and appended to the --record file when one is given.

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <utility>

// Sets the parts up in a fixed order: the options fill in the phone, --stream encodes its clips
// and ties a server to the simulator, and the port opens after that, so a client that connects
// finds the picture ready. Two timers owned by the application drive what follows: one swaps the
// clips for --turn, the other polls the server for new control messages. They begin to fire when
// the event loop runs at the end. A bad size or turn, a failed encode, a busy port or an
// unwritable record file ends the program with 1 before that loop starts.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Fake adb server with one phone, for manual runs of adb and QUIB+.");
    parser.addHelpOption();
    parser.addOption({"port", "Port on 127.0.0.1 (0 picks a free one).", "port", "5037"});
    parser.addOption({"serial", "Serial of the fake phone.", "serial", "SIM0001"});
    parser.addOption({"model", "Model of the fake phone.", "model", "Sim_Phone"});
    parser.addOption({"stream", "Act as the device-side server: stream a moving picture, record control messages."});
    parser.addOption(
        {"size", "Picture size WIDTHxHEIGHT of the stream (an odd size streams in grey).", "size", "780x360"});
    parser.addOption({"turn", "Every so many seconds the phone turns: width and height swap.", "seconds"});
    parser.addOption({"app", "Package in the phone's foreground.", "package", "com.android.launcher3"});
    parser.addOption({"record", "Append each control message as a line to this file.", "file"});
    parser.process(app);

    PhoneSim::PhoneSimulator sim;
    PhoneSim::Phone phone;
    phone.serial = parser.value("serial");
    phone.model = parser.value("model");
    phone.foregroundActivity = parser.value("app") + "/.Main";
    sim.addPhone(phone);
    QTextStream out(stdout);
    QTextStream err(stderr);

    PhoneSim::DeviceServerSim *server = nullptr;
    // Declared outside the block so that the directory lasts until main returns; its destructor
    // then removes the clips.
    QTemporaryDir clipDir;
    if (parser.isSet("stream")) {
        // A missing or non-numeric part becomes 0 and fails the range check. "780x360x2" has two
        // good numbers in front, so the count of parts has to be checked as well.
        const QStringList size = parser.value("size").split('x');
        PhoneSim::H264EncodeOptions options;
        options.width = size.value(0).toInt();
        options.height = size.value(1).toInt();
        if (size.size() != 2 || options.width < 1 || options.height < 1 || options.width > 8192 ||
            options.height > 8192) {
            err << "bad --size " << parser.value("size") << "\n";
            return 1;
        }
        // 4:2:0 pictures have even sizes; a monochrome stream may have any.
        if (options.width % 2 || options.height % 2)
            options.pixelFormat = QStringLiteral("gray");
        // 150 frames at 30 per second make a loop of five seconds.
        options.frames = 150;
        options.fps = 30;
        // Every loop starts on a key frame.
        options.keyInterval = options.frames;
        options.indexBlocks = false;
        PhoneSim::H264Clip clips[2];
        // With --turn a second clip is made with the sides swapped: 780x360 goes to screen0, then
        // 360x780 to screen1. The number in the name keeps the second from overwriting the first.
        for (int turned = 0; turned < (parser.isSet("turn") ? 2 : 1); ++turned) {
            QString error;
            if (!PhoneSim::encodeH264(options, clipDir.path(), QStringLiteral("screen%1").arg(turned), &clips[turned],
                                      &error)) {
                err << "cannot make the test picture: " << error << "\n";
                return 1;
            }
            std::swap(options.width, options.height);
        }
        server = new PhoneSim::DeviceServerSim(&sim, &app);
        // The size comes from the upright clip, because the loop above has left options with its
        // sides swapped. Both sides are at most 8192, so they fit 16 bits.
        server->setDeviceInfo(phone.model.toUtf8(), quint16(clips[0].width), quint16(clips[0].height));
        server->setVideo(clips[0], PhoneSim::VideoFault::None, 0, true);
        server->setVideoLoop(true);
        if (parser.isSet("turn")) {
            // Text that is no number gives 0 and is refused like a real 0.
            const int seconds = parser.value("turn").toInt();
            if (seconds < 1) {
                err << "bad --turn " << parser.value("turn") << "\n";
                return 1;
            }
            auto *turn = new QTimer(&app);
            // The lambda holds copies of both clips, since the array ends with this block while
            // the timer goes on. Its own turned starts at 0, so the first timeout shows clip 1,
            // the next clip 0 again.
            QObject::connect(turn, &QTimer::timeout, &app, [server, clips, turned = 0]() mutable {
                turned = 1 - turned;
                server->switchVideo(clips[turned]);
            });
            turn->start(seconds * 1000);
        }
    }

    if (!sim.start(quint16(parser.value("port").toUInt()))) {
        err << "cannot listen on port " << parser.value("port") << "\n";
        return 1;
    }
    // Prints the port the simulator reports, not the option, because with 0 the system has chosen
    // one.
    out << "phone simulator on 127.0.0.1:" << sim.port() << " with " << phone.serial << "\n"
        << "try: ANDROID_ADB_SERVER_ADDRESS=127.0.0.1 ANDROID_ADB_SERVER_PORT=" << sim.port() << " adb devices -l\n";
    // The stream buffers its text, and exec() below does not return while serving; without the
    // flush a reader of the output would wait for the port.
    out.flush();

    if (server) {
        QFile *record = nullptr;
        if (parser.isSet("record")) {
            record = new QFile(parser.value("record"), &app);
            if (!record->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
                err << "cannot write " << record->fileName() << "\n";
                return 1;
            }
        }
        // The records grow while the program runs; new ones are printed as they come.
        auto *timer = new QTimer(&app);
        // printed is the index of the next record to show: with 3 shown and 5 in the list, records
        // 3 and 4 come out. out can be taken by reference because the timer fires inside exec(),
        // while main's variables still live.
        QObject::connect(timer, &QTimer::timeout, &app, [&out, server, record, printed = 0]() mutable {
            const QList<PhoneSim::ControlRecord> records = server->controlRecords();
            if (records.size() < printed)
                printed = 0; // a new server run starts its own list
            for (; printed < records.size(); ++printed) {
                const QString line = records.at(printed).describe();
                out << "control: " << line << "\n";
                if (record) {
                    record->write(line.toUtf8() + '\n');
                    // Flushed line by line, so the file is up to date while the program runs and
                    // loses nothing when it is interrupted.
                    record->flush();
                }
            }
            out.flush();
        });
        timer->start(50);
    }
    return app.exec();
}
