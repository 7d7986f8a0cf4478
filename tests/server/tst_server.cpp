#include "data/serverconnection.h"
#include "tools/jet4/jet4writer.h"
#include "transfer/accessimport.h"
#include "transfer/yearcopy.h"
#include "windowharness.h"

#include <atomic>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>
#include <QUrlQuery>

// The year's database on a PostgreSQL server shared by several workstations: storings and first
// openings at the same moment, the server killed in the middle of storings, a server that cannot
// be reached. Each workstation is a storer process driving the real window.

namespace {

constexpr int waitMs = 60000;

// A workstation storing schedules through the real window.
class Storer : public QProcess {
  public:
    Storer(const TestArchive& archive, qint64 first, int storings, bool shared) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SXSTORER_SERVER"), archive.server());
        if (shared)
            env.insert(QStringLiteral("SXSTORER_SHARED"), QStringLiteral("1"));
        setProcessEnvironment(env);
        QStringList arguments{archive.archives(), QString::number(first)};
        if (storings > 0)
            arguments << QString::number(storings);
        start(QStringLiteral(SXSTORER), arguments);
    }
    ~Storer() override {
        kill();
        waitForFinished();
    }
    void waitUntilReady() {
        QVERIFY2(waitForStarted(waitMs), qPrintable(errorString()));
        while (!peek(bytesAvailable()).contains("ready\n"))
            QVERIFY2(state() == QProcess::Running && waitForReadyRead(waitMs),
                     readAllStandardError().constData());
    }
    void go() {
        write("go\n");
        QVERIFY(waitForBytesWritten(waitMs));
    }
};

#define STEP(...)                                                                                  \
    do {                                                                                           \
        __VA_ARGS__;                                                                               \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

void runServerScript(const QString& command) {
    const QStringList words = qEnvironmentVariable("QUADROSX_PGSERVER").split(' ');
    QCOMPARE(QProcess::execute(QStringLiteral("bash"), {words.at(0), command, words.at(1)}), 0);
}

} // namespace

class TestServer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestArchive> archive_;
    // A port of this machine that never answers: the one place of its queue is taken by a
    // connection never accepted, so the opening packets of the next one are dropped.
    QTcpServer silent_;
    QTcpSocket queued_;

    void addDeclarants(int count) {
        for (int i = 1; i <= count; ++i)
            archive_->addDeclarant(WindowHarness::seq(i),
                                   QStringLiteral("RSSMRA80A01H50%1").arg(i, 2, 10, QChar('0')),
                                   "ROSSI", "MARIO", QVariant(), "M");
    }

  private slots:
    void initTestCase() {
        silent_.setListenBacklogSize(0);
        QVERIFY(silent_.listen(QHostAddress::LocalHost));
        silent_.pauseAccepting();
        queued_.connectToHost(QHostAddress::LocalHost, silent_.serverPort());
        QVERIFY(queued_.waitForConnected());
    }
    void init() {
        if (!qEnvironmentVariableIsSet("QUADROSX_TEST_SERVER"))
            QSKIP("no test server (QUADROSX_TEST_SERVER)");
        archive_ = std::make_unique<TestArchive>();
    }
    void cleanup() { archive_.reset(); }

    void twoWorkstationsStoringOneDeclarantStoreWholeSchedules() {
        addDeclarants(1);
        Storer first(*archive_, 1, 100, true);
        Storer second(*archive_, 1001, 100, true);
        STEP(first.waitUntilReady());
        STEP(second.waitUntilReady());
        first.go();
        second.go();
        int reads = 0;
        while (first.state() == QProcess::Running || second.state() == QProcess::Running) {
            storings(*archive_);
            ++reads;
            first.waitForFinished(5); // lets the state of both come in
            second.waitForFinished(0);
        }
        for (Storer* storer : {&first, &second}) {
            QCOMPARE(storer->exitCode(), 0);
            QCOMPARE(storer->readAllStandardOutput().count("done "), 100);
        }
        const qint64 last = storings(*archive_).value("001");
        QVERIFY(last == 100 || last == 1100);
        qInfo("%d reads during 200 storings, each one whole storing", reads);
    }

    void twoFirstOpeningsAtOnceMakeTheRowsOnce() {
        addDeclarants(1);
        {
            // Another program holds the table while both workstations open the new declarant:
            // both find no rows, then wait to write them.
            QSqlDatabase holder = QSqlDatabase::addDatabase("QPSQL", "holder");
            parseServerUri(archive_->server()).applyTo(holder);
            QVERIFY(holder.open());
            QSqlQuery lock(holder);
            QVERIFY(lock.exec("BEGIN") && lock.exec("LOCK TABLE QUADROSX IN EXCLUSIVE MODE"));
            Storer first(*archive_, 1, 1, true);
            Storer second(*archive_, 1, 1, true);
            STEP(first.waitUntilReady());
            STEP(second.waitUntilReady());
            first.go();
            second.go();
            QThread::msleep(2000);
            QVERIFY(lock.exec("COMMIT"));
            for (Storer* storer : {&first, &second}) {
                QVERIFY(storer->waitForFinished(waitMs));
                QVERIFY2(storer->exitCode() == 0, storer->readAllStandardError().constData());
            }
        }
        QSqlDatabase::removeDatabase("holder");
        QCOMPARE(storings(*archive_).value("001"), 1);
    }

    void serverKilledDuringStoringsLeavesWholeSchedules() {
        constexpr int kills = 30;
        addDeclarants(4);
        StorerRuns runs;
        for (int kill = 0; kill < kills; ++kill) {
            archive_->exec("UPDATE FRONTESPIZIO SET FR_46 = NULL");
            Storer storer(*archive_, runs.next, 0, false);
            STEP(storer.waitUntilReady());
            QThread::msleep(QRandomGenerator::global()->bounded(20, 400));
            runServerScript(QStringLiteral("crash"));
            QElapsedTimer ended;
            ended.start();
            const bool finished = storer.waitForFinished(15000);
            const qint64 took = ended.elapsed();
            runServerScript(QStringLiteral("restart"));
            QVERIFY2(finished, "the program hung on a dead server");
            const QByteArray error = storer.readAllStandardError();
            QVERIFY2(storer.exitCode() == 2 && error.contains("Errore n.") &&
                         error.contains("server"),
                     error.constData());
            QVERIFY(took < 5000);
            STEP(checkAfterStorer(*archive_, storer.readAllStandardOutput(), runs));
        }
        qInfo("%d of %d kills came during a storing, none left it half-written", runs.during,
              kills);
    }

    void onTheServerNoFileIsCheckedOrMade() {
        WindowHarness h;
        h.archive.addDeclarant("001", "RSSMRA80A01H501U", "ROSSI", "MARIO", QVariant(), "M");
        QVERIFY(QFile::remove(h.archive.templatePath()) && QFile::remove(h.archive.yearPath()));
        h.start();
        QCOMPARE(h.window->List1->count(), 1);
        QCOMPARE(h.boxes.texts(), QStringList());
        QCOMPARE(QDir(h.archive.archives()).entryList(QDir::Files), QStringList());
    }

    // Another workstation stores while the window reads the declarant's rows: the server makes
    // the window's reads of row 2 wait until the storing is committed. The window shows the
    // schedule as it was before that storing, whole.
    void openingReadsOneStoring() {
        WindowHarness h;
        h.archive.addDeclarant("001", "RSSMRA80A01H501U", "ROSSI", "MARIO", QVariant(), "M");
        // The window works as a clerk whose reads of the rows pass through a gate the test holds.
        for (const char* statement :
             {"INSERT INTO quadrosx SELECT '001', 'RSSMRA80A01H501U', lpad(i::text, 3, '0'), '1', "
              "'1', '1', '1', '1', '1', '1', '0', '0', '0' FROM generate_series(1, 31) i",
              "DO $$ BEGIN CREATE ROLE sxclerk LOGIN; EXCEPTION WHEN duplicate_object THEN "
              "NULL; END $$",
              "GRANT ALL ON ALL TABLES IN SCHEMA public TO sxclerk",
              "GRANT CREATE ON SCHEMA public TO sxclerk",
              "CREATE FUNCTION gate(seq text) RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
              "IF seq = '002' AND (current_query() LIKE '%LIMIT 1%' OR current_query() LIKE "
              "'%''002''%') THEN PERFORM pg_advisory_lock_shared(770); PERFORM "
              "pg_advisory_unlock_shared(770); END IF; RETURN true; END $$",
              "ALTER TABLE quadrosx ENABLE ROW LEVEL SECURITY",
              "CREATE POLICY gate ON quadrosx USING (gate(seq::text))"})
            h.archive.exec(statement);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "TARVESSI", "ZAVIRTEN")
            .setValue("SERVERARCHIVI", h.archive.server().replace("user=sxtest", "user=sxclerk"));
        h.start();
        // The other workstation stores once the window waits at the gate, then opens it.
        std::atomic<int> step{0}; // 1 gate held, 2 stored while the window waited
        const std::unique_ptr<QThread> storer(QThread::create([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "storer");
                parseServerUri(h.archive.server()).applyTo(db);
                QSqlQuery query(db);
                step = db.open() && query.exec("SELECT pg_advisory_lock(770)") ? 1 : -1;
                for (int tries = 0; tries < 2000 && !(query.exec("SELECT 1 FROM pg_locks WHERE "
                                                                 "NOT granted") &&
                                                      query.next());
                     ++tries)
                    QThread::msleep(5);
                if (query.isValid() && query.exec("UPDATE quadrosx SET sx_1 = '9', sx_2 = '9', "
                                                  "sx_3 = '9', sx_4 = '9', sx_5 = '9', sx_6 = "
                                                  "'9', sx_7 = '9'"))
                    step = 2;
                query.exec("SELECT pg_advisory_unlock(770)");
            }
            QSqlDatabase::removeDatabase("storer");
        }));
        storer->start();
        while (step == 0)
            QThread::msleep(5);
        h.open("001");
        storer->wait();
        QCOMPARE(int(step), 2);
        QString shown = h.window->Text1(2)->text();
        for (const int line : {0, 29}) {
            h.clickRegionRow(line);
            shown += ' ' + h.window->Text1(12)->text();
        }
        QCOMPARE(shown, "1,00 1,00 1,00");
    }

    // The whole report.
    void serverThatCannotBeUsedIsToldWithItsWords_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("report");
        const QString base = qEnvironmentVariable("QUADROSX_TEST_SERVER");
        const QString socket = QUrlQuery(QUrl(base)).queryItemValue("host") + "/.s.PGSQL.5432\"";
        const QString cannotOpen = "Errore n. 3001\r\rImpossibile aprire il database: connection "
                                   "to server on socket \"";
        const QString unable = "\nQPSQL: Unable to connect";
        QTest::newRow("missing database")
            << QString(base).replace("/postgres?", "/nosuchdb?")
            << cannotOpen + socket + " failed: FATAL:  database \"nosuchdb\" does not exist" +
                   unable;
        QTest::newRow("refused login")
            << QString(base).replace("user=sxtest", "user=nobody")
            << cannotOpen + socket + " failed: FATAL:  role \"nobody\" does not exist" + unable;
        QTest::newRow("no server there")
            << QString(base).replace("host=", "host=/nonexistent")
            << cannotOpen + "/nonexistent" + socket +
                   " failed: No such file or directory\n\tIs the server running locally and "
                   "accepting connections on that socket?" +
                   unable;
        // Given up after 5 seconds, not the system's minutes.
        const QString port = QString::number(silent_.serverPort());
        QTest::newRow("server that never answers")
            << "postgresql://sxtest@127.0.0.1:" + port + "/postgres"
            << "Errore n. 3001\r\rImpossibile aprire il database: connection to server at "
               "\"127.0.0.1\", port " +
                   port + " failed: timeout expired" + unable;
        // The window's connection ended by the server's administrator while the list is shown.
        QTest::newRow("connection killed")
            << QString()
            << "Errore n. 3146\r\rConnessione con il server interrotta: FATAL:  terminating "
               "connection due to administrator command\nserver closed the connection "
               "unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore "
               "or while processing the request.";
        // A password is refused and never shown, in any of its forms.
        const QString refused = "Errore n. 3151\r\rIndirizzo del server non valido '";
        QTest::newRow("password")
            << "postgresql://paghe:s%C3%A8gr%40to@server.local/paghe2004"
            << refused + "postgresql://paghe@server.local/paghe2004': la password va nel file "
                         "delle password di PostgreSQL (~/.pgpass), non nell'impostazione";
        QTest::newRow("password as a parameter")
            << "postgresql://paghe@server.local/paghe2004?password=s%C3%A8gr%40to"
            << refused + "postgresql://paghe@server.local/paghe2004': la password non va "
                         "nell'impostazione";
        QTest::newRow("password not encoded")
            << "postgresql://paghe:sègr@to@server.local/paghe2004"
            << refused + "...': si attende postgresql://utente@host:porta/database";
    }
    void serverThatCannotBeUsedIsToldWithItsWords() {
        QFETCH(QString, uri);
        QFETCH(QString, report);
        WindowHarness h;
        h.archive.addDeclarant("001", "RSSMRA80A01H501U", "ROSSI", "MARIO", QVariant(), "M");
        if (!uri.isEmpty())
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "TARVESSI", "ZAVIRTEN")
                .setValue("SERVERARCHIVI", uri);
        QElapsedTimer elapsed;
        elapsed.start();
        h.start();
        if (uri.isEmpty()) {
            QCOMPARE(h.boxes.texts(), QStringList());
            h.archive.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                           "application_name = 'quadrosx' AND pid <> pg_backend_pid()");
            h.open("001");
        }
        QVERIFY(elapsed.elapsed() < 8000);
        QCOMPARE(h.boxes.boxes.size(), 1);
        QCOMPARE(h.boxes.boxes.first().text, report);
        QCOMPARE(h.platform.endings, QList<int>{1});
    }

    void copyFileToServerAndBackKeepsEveryValue() {
        const QString source = archive_->archives() + "/source.MDB";
        const QString back = archive_->archives() + "/back.MDB";
        createDatabase(source);
        const QList<QVariantList> values = {
            {"001", "RSSMRA80A01H501U", "D'Amato", "Lucia", QVariant(), "F", "1"},
            {"002", "01234567890     ", "", QVariant(), "Àcme s.r.l.  ", "", QVariant()},
            {"003", "01234567890", "x", "y", "z", " ", "0"}};
        runOnFile(source, "INSERT INTO FRONTESPIZIO VALUES (?, ?, ?, ?, ?, ?, ?)", values);
        QList<QVariantList> rows;
        for (const QVariantList& row : values)
            rows << row.mid(0, 3) + QVariantList{"1.500,00", QVariant(), "",  "-0,5", "0",
                                                 "a'b",      "€",        "1", "0",    QVariant()};
        runOnFile(source, "INSERT INTO QUADROSX VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", rows);

        const auto copy = [](const QString& from, const QString& to) {
            copyYearDatabase(*openCopyEnd(from, true), *openCopyEnd(to, false));
        };
        copy(source, archive_->server());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, copy(source, archive_->server()));
        copy(archive_->server(), back);
        QCOMPARE(runOnFile(back, "SELECT * FROM QUADROSX").size(), 3);
        for (const char* table : {"FRONTESPIZIO", "QUADROSX"})
            QCOMPARE(runOnFile(back, QString("SELECT * FROM ") + table),
                     runOnFile(source, QString("SELECT * FROM ") + table));

        // The same records from an Access file, every field Text, onto a new database.
        QList<QVariantList> keyed = rows; // every key field filled
        for (int i = 0; i < keyed.size(); ++i)
            keyed[i][2] = QString("00%1").arg(i + 1);
        const QString expected = archive_->archives() + "/expected.MDB";
        createDatabase(expected);
        runOnFile(expected, "INSERT INTO FRONTESPIZIO VALUES (?, ?, ?, ?, ?, ?, ?)", values);
        runOnFile(expected, "INSERT INTO QUADROSX VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", keyed);
        const QList<Jet4::Table> access{
            {"FRONTESPIZIO",
             Jet4::textColumns({"CODAZI", "CFD", "FR_1", "FR_2", "FR_3", "fr_14", "FR_46"}),
             values},
            {"QUADROSX", Jet4::scheduleColumns(Jet4::Type::Text), keyed}};
        const QString accessPath = archive_->archives() + "/access.MDB";
        QVERIFY(writeFile(accessPath, Jet4::fileOf(access)));
        TestArchive fresh;
        try {
            AccessImport(accessPath).into(*openCopyEnd(fresh.server(), false));
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.description));
        }
        copy(fresh.server(), archive_->archives() + "/again.MDB");
        for (const char* table : {"FRONTESPIZIO", "QUADROSX"})
            QCOMPARE(
                runOnFile(archive_->archives() + "/again.MDB", QString("SELECT * FROM ") + table),
                runOnFile(expected, QString("SELECT * FROM ") + table));
    }
};

QTEST_MAIN(TestServer)
#include "tst_server.moc"
