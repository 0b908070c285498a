// A catalogue on a PostgreSQL server: naming it, making it, copying to and from it, and every
// way of failing to reach it, against the tests' own server.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "RunCommand.h"
#include "TestCatalog.h"
#include "app/CatalogError.h"
#include "app/CatalogForm.h"
#include "app/CatalogLocation.h"
#include "app/CatalogStore.h"
#include "app/ErrorReporter.h"
#include "app/RecordSource.h"
#include "app/StatementBound.h"

namespace tolvane {
namespace {

using test::TEngine;
using test::TRawDb;
using test::TTestCatalog;
using test::TTestServer;

// A password that must never show.
const QString kSecret = "s3cr3t-Pw";

std::string Text(const QString& s) {
    return s.toStdString();
}

void ExpectOneLineError(const TRun& r, const std::string& fragment) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(fragment), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_EQ(r.err.find(Text(kSecret)), std::string::npos) << r.err;
}

QStringList Rows(const QString& location) {
    return test::AllRows(location);
}

TEST(CatalogLocation, ReadsServerUrisAndShowsThemWithoutThePassword) {
    struct TCase {
        const char* text;
        const char* shown;
        const char* host;
        int port;
        const char* user;
        const char* password;
        const char* database;
    };
    const TCase cases[] = {
        {"postgresql://ann:s3cr3t-Pw@db.home:5433/oru", "postgresql://ann@db.home:5433/oru", "db.home", 5433,
         "ann", "s3cr3t-Pw", "oru"},
        {"postgresql:///oru?host=/run/postgresql", "postgresql:///oru?host=/run/postgresql",
         "/run/postgresql", -1, "", "", "oru"},
        {"postgres://ann@[::1]/my%20cat", "postgresql://ann@[::1]/my cat", "::1", -1, "ann", "", "my cat"},
        {"postgresql://db.home/oru?password=s3cr3t-Pw&sslmode=require",
         "postgresql://db.home/oru?sslmode=require", "db.home", -1, "", "s3cr3t-Pw", "oru"},
        {"postgresql://x:p%40ss@h/oru", "postgresql://x@h/oru", "h", -1, "x", "p@ss", "oru"},
        {"Oru.db", "Oru.db", "", -1, "", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TCatalogLocation l = TCatalogLocation::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(Text(l.Display()), c.shown);
        EXPECT_EQ(Text(l.Host()), c.host);
        EXPECT_EQ(l.Port(), c.port);
        EXPECT_EQ(Text(l.User()), c.user);
        EXPECT_EQ(Text(l.Password()), c.password);
        EXPECT_EQ(Text(l.Database()), c.database);
    }
    for (const char* bad : {"postgresql://ann:s3cr3t-Pw@h", "postgresql://ann:s3cr3t-Pw@h/oru?colour=red",
                            "postgresql://ann:s3cr3t-Pw@h:99999/oru", "postgresql://ann:s3cr3t-Pw@h/oru#x"}) {
        SCOPED_TRACE(bad);
        try {
            TCatalogLocation::Parse(bad);
            ADD_FAILURE() << "accepted";
        } catch (const ECatalogError& e) {
            EXPECT_EQ(std::string(e.what()).find(Text(kSecret)), std::string::npos) << e.what();
        }
    }
}

class ServerCatalogTest : public ::testing::Test {
protected:
    TTestServer& server = TTestServer::Get();
};

TEST_F(ServerCatalogTest, EachFaultIsOneLineNamingHostAndDatabaseNeverThePassword) {
    const QString db = server.NewDatabase();
    static int roles = 0;
    const QString role = QString("reader_%1").arg(++roles);
    server.Exec("CREATE ROLE " + role + " LOGIN PASSWORD '" + kSecret + "'");
    struct TCase {
        QString uri;
        std::string fragment;
    };
    const TCase cases[] = {
        {server.Uri(db, role, "not-" + kSecret), "wrong password"},
        {server.Uri(db, role), "the server wants a password"},
        {server.Uri("no_such_db"), "no such database"},
        {server.Uri(db), "not a catalogue (no table \"Sp\")"},
        {"postgresql://postgres:" + kSecret + "@/" + db + "?host=" + server.SocketFolder() + "/gone",
         "server not reachable"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Text(c.uri));
        for (const QStringList& args :
             {QStringList{"list", "--db", c.uri}, QStringList{"show", "--db", c.uri, "1"},
              QStringList{"export", "--db", c.uri}}) {
            const TRun r = Tolvane(args);
            ExpectOneLineError(r, c.fragment);
            EXPECT_NE(r.err.find("postgresql://"), std::string::npos) << "names host and database: " << r.err;
            EXPECT_NE(r.err.find(Text(c.uri.contains("no_such_db") ? QString("no_such_db") : db)),
                      std::string::npos)
                << r.err;
        }
    }
}

TEST_F(ServerCatalogTest, InitMakesTheSchemaOnlyInAnEmptyDatabase) {
    const QString db = server.NewDatabase();
    const QString uri = server.Uri(db);
    TRun r = Tolvane({"init", uri});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Text(TCatalogLocation::Parse(uri).Display()) + ": an empty catalogue\n");
    TCatalogStore store;
    store.Open(uri);
    EXPECT_FALSE(store.ReadOnly());
    EXPECT_EQ(Text(store.DeclaredTypes("Sp")->value(QString::fromUtf8("Название"))), "character varying");
    EXPECT_EQ(TRawDb(uri)
                  .Scalar(QString::fromUtf8("SELECT count(*) FROM pg_indexes WHERE tablename = 'Серии' AND "
                                            "indexdef LIKE '%(\"Название\")%'"))
                  .toInt(),
              1);
    store.Close();
    // Neither a catalogue nor any other table is built over.
    ExpectOneLineError(Tolvane({"init", uri}), "holds tables already");
    const QString other = server.NewDatabase();
    server.Exec("CREATE TABLE notes (x text)", other);
    ExpectOneLineError(Tolvane({"init", server.Uri(other)}), "holds tables already");
    EXPECT_EQ(TRawDb(server.Uri(other))
                  .Scalar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")
                  .toInt(),
              1);
    // demo fills an empty database as it fills a new file.
    const QString demo = server.Uri(server.NewDatabase());
    r = Tolvane({"demo", demo});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TRawDb(demo).Scalar("SELECT count(*) FROM \"Sp\"").toInt(), 250);
}

TEST_F(ServerCatalogTest, ARoleThatMayOnlyReadOpensReadOnlyAsAReadOnlyFileDoes) {
    TTestCatalog catalogue(TEngine::Server);
    const std::int64_t id = catalogue.AddTitle("Nana", "TV", "47", "first");
    static int roles = 0;
    const QString role = QString("viewer_%1").arg(++roles);
    server.Exec("CREATE ROLE " + role + " LOGIN PASSWORD '" + kSecret + "'");
    const QString db = TCatalogLocation::Parse(catalogue.Path()).Database();
    server.Exec(QString::fromUtf8("GRANT SELECT ON \"Sp\", \"Серии\", \"Rjk\" TO ") + role, db);
    const QString uri = server.Uri(db, role, kSecret);

    TCatalogStore store;
    store.Open(uri, TOpenMode::omReadWrite);
    EXPECT_TRUE(store.ReadOnly());
    EXPECT_EQ(Text(store.Shown()).find(Text(kSecret)), std::string::npos);
    store.Close();

    QStringList errors;
    const TErrorReporter::TSink previous = TErrorReporter::SetSink([&](const QString& m) { errors << m; });
    {
        TCatalogForm form(uri, TOpenMode::omReadWrite);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.ReadOnly());
        EXPECT_EQ(form.windowTitle(), "Tolvane (read-only)");
        EXPECT_TRUE(form.SBarReadOnly->isVisibleTo(&form));
        EXPECT_EQ(form.SBarPanel->text(), QString::fromUtf8("Всего: 1"));
    }
    TErrorReporter::SetSink(previous);
    EXPECT_TRUE(errors.isEmpty()) << Text(errors.join('\n'));
    EXPECT_EQ(catalogue.TitleField(id, QString::fromUtf8("Комментарий")).toString(), "first");
}

TEST_F(ServerCatalogTest, CopyRoundTripsEveryRowBothWays) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Oru.db");
    ASSERT_EQ(Tolvane({"demo", file}).status, 0);
    // A text longer than a file's declared 50 characters and a size above 32 bits travel too.
    TRawDb(file).Exec(QString::fromUtf8("UPDATE \"Серии\" SET \"Серия\" = ? WHERE \"ID\" = 3"),
                      {QString(300, QChar(0x0416))});
    const QStringList original = Rows(file);
    ASSERT_GT(original.size(), 250);

    // file -> server -> file
    const QString uri = server.Uri(server.NewDatabase());
    TRun r = Tolvane({"copy", file, uri});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(": 250 titles, "), std::string::npos) << r.out;
    EXPECT_EQ(Rows(uri), original);
    const QString back = dir.filePath("back.db");
    r = Tolvane({"copy", uri, back});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Rows(back), original);

    // server -> file -> server, into a database that `init` prepared
    const QString again = server.Uri(server.NewDatabase());
    ASSERT_EQ(Tolvane({"init", again}).status, 0);
    r = Tolvane({"copy", back, again});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Rows(again), Rows(uri));

    // New rows on the server continue after the copied keys.
    TRawDb(again).Exec(QString::fromUtf8("INSERT INTO \"Sp\" (\"Название\") VALUES (?)"), {"new"});
    EXPECT_EQ(TRawDb(again)
                  .Scalar(QString::fromUtf8("SELECT \"ID\" FROM \"Sp\" WHERE \"Название\" = 'new'"))
                  .toInt(),
              251);
}

// Texts that mean something to the server's own notations travel as they are, null stays null
// and empty stays empty, over more rows than one statement carries.
TEST_F(ServerCatalogTest, CopyCarriesEveryTextAsItIsOverManyStatements) {
    const QStringList awkward = {"he said \"hi\"", "C:\\films\\", "\\\"", "{a,b}", "NULL", "", " ", "a,b",
                                 "(1,2)", "it's", QString::fromUtf8("Сезон «2»"), "tab\there", "line\nbreak"};
    TTestCatalog file;
    TRawDb raw(file.Path());
    raw.Exec("BEGIN");
    for (int t = 0; t < awkward.size(); ++t)
        raw.Exec(QString::fromUtf8("INSERT INTO \"Sp\" (\"Название\", \"Тип\", \"Комментарий\") VALUES (?, ?, ?)"),
                 {awkward[t], t % 2 ? QVariant() : QVariant(awkward[t]), awkward[(t + 1) % awkward.size()]});
    for (int e = 0; e < 12'007; ++e)
        raw.Exec(QString::fromUtf8("INSERT INTO \"Серии\" (\"Название\", \"Серия\", \"Объём (байт)\", "
                                   "\"Звук\", \"Субтитры внешние\") VALUES (?, ?, ?, ?, ?)"),
                 {e % awkward.size() + 1, awkward[e % awkward.size()] + QString::number(e),
                  e % 3 ? QVariant(qlonglong(5'000'000'000LL + e)) : QVariant(), awkward[(e * 7) % awkward.size()],
                  e % 5 ? QVariant() : QVariant("")});
    raw.Exec("COMMIT");
    const QStringList original = Rows(file.Path());
    ASSERT_EQ(original.size(), awkward.size() + 12'007);

    const QString uri = server.Uri(server.NewDatabase());
    const TRun r = Tolvane({"copy", file.Path(), uri});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Rows(uri), original);
}

TEST_F(ServerCatalogTest, CopyRefusesATargetThatHoldsAnythingBeforeReadingTheSource) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.db");
    const QString full = server.Uri(server.NewDatabase());
    ASSERT_EQ(Tolvane({"demo", full}).status, 0);
    const QStringList before = Rows(full);
    // The source does not even exist: the refusal names the target.
    ExpectOneLineError(Tolvane({"copy", missing, full}), "the catalogue there is not empty");
    EXPECT_EQ(Rows(full), before);
    const QString file = dir.filePath("there.db");
    ASSERT_EQ(Tolvane({"demo", file}).status, 0);
    ExpectOneLineError(Tolvane({"copy", full, file}), Text(file + ": already exists"));
    // A source that fails part way leaves the target as it was: empty.
    const QString empty = server.Uri(server.NewDatabase());
    ExpectOneLineError(Tolvane({"copy", missing, empty}), Text(missing + ": no such file"));
    EXPECT_EQ(TRawDb(empty).Scalar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'").toInt(), 0);
}

TEST_F(ServerCatalogTest, OurWritesRunNoneOfTheCataloguesTriggers) {
    TTestCatalog catalogue(TEngine::Server);
    const std::int64_t id = catalogue.AddTitle("Nana", "TV", "47", "first");
    catalogue.AddEpisode(id, {"nana01.avi", 700'000'000LL, 640, 480, 1'380'000});
    const QString db = TCatalogLocation::Parse(catalogue.Path()).Database();
    server.Exec(
        QString::fromUtf8("CREATE FUNCTION wipe() RETURNS trigger LANGUAGE plpgsql AS "
                          "$$ BEGIN DELETE FROM \"Серии\"; RETURN NEW; END $$; "
                          "CREATE TRIGGER wipe AFTER UPDATE ON \"Sp\" FOR EACH ROW EXECUTE FUNCTION wipe()"),
        db);
    const QString episodes = QString::fromUtf8("SELECT count(*) FROM \"Серии\"");

    // A role that may turn the catalogue's code off for its session edits without running it.
    {
        TCatalogStore store;
        store.Open(catalogue.Path());
        TRecordSource titles(TCatalogSchema::Titles());
        titles.Open(store);
        titles.SetValue(4, "changed");
        titles.Post();
    }
    EXPECT_EQ(catalogue.TitleField(id, QString::fromUtf8("Комментарий")).toString(), "changed");
    EXPECT_EQ(catalogue.Scalar(episodes).toInt(), 1);

    // One that may not is refused writing, with the reason, and still reads.
    static int roles = 0;
    const QString role = QString("editor_%1").arg(++roles);
    server.Exec("CREATE ROLE " + role + " LOGIN PASSWORD '" + kSecret + "'");
    server.Exec(QString::fromUtf8("GRANT SELECT, INSERT, UPDATE ON \"Sp\", \"Серии\", \"Rjk\" TO ") + role,
                db);
    const QString uri = server.Uri(db, role, kSecret);
    TCatalogStore store;
    try {
        store.Open(uri);
        ADD_FAILURE() << "opened for writing";
    } catch (const ECatalogError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Sp\" carries \"wipe\""), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(Text(kSecret)), std::string::npos) << e.what();
    }
    const TRun r = Tolvane({"list", "--db", uri});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(catalogue.Scalar(episodes).toInt(), 1);
}

TEST_F(ServerCatalogTest, AStatementThatDoesNotFinishEndsWithinTheBound) {
    TTestCatalog catalogue(TEngine::Server);
    catalogue.AddTitle("Nana");
    TRawDb(catalogue.Path())
        .Exec(QString::fromUtf8(
            "DROP VIEW \"Rjk\"; CREATE VIEW \"Rjk\" AS SELECT s.\"Название\", "
            "0.0::float8 AS \"Sum-Объём(байт)\", 0.0::float8 AS \"Sum-Длительность\", s.\"ID\" "
            "FROM \"Sp\" s, pg_sleep(30)"));
    const auto limit = TStatementBound::Limit();
    TStatementBound::SetLimit(std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    const TRun r = Tolvane({"export", "--db", catalogue.Path()});
    TStatementBound::SetLimit(limit);
    ExpectOneLineError(r, "did not finish within 0.3 s");
    EXPECT_LT(clock.elapsed(), 10'000);
}

// A value a file holds but a server refuses: one line naming the table and the value, and the
// target stays empty. (The real program, so that nothing else reaches its error output.)
TEST_F(ServerCatalogTest, ACopyTheServerRefusesIsOneLineAndLeavesTheTargetEmpty) {
    TTestCatalog file;
    const std::int64_t id = file.AddTitle("Nana");
    file.AddEpisode(id, {"nana01.avi", 700'000'000LL, "wide", 480, 1'380'000});
    const QString uri = server.Uri(server.NewDatabase());
    QProcess copy;
    copy.start(QCoreApplication::applicationDirPath() + "/../tolvane", {"copy", file.Path(), uri});
    ASSERT_TRUE(copy.waitForFinished(60'000));
    EXPECT_EQ(copy.exitCode(), 1);
    const QString err = QString::fromUtf8(copy.readAllStandardError());
    EXPECT_EQ(err.count('\n'), 1) << Text(err);
    EXPECT_TRUE(err.contains(
        QString::fromUtf8("\"Серии\" from ID 1: invalid input syntax for type integer: \"wide\"")))
        << Text(err);
    EXPECT_EQ(TRawDb(uri).Scalar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'").toInt(), 0);
}

// Writers take turns: a scan takes the writers' lock before it reads what the catalogue lists,
// so it waits for a writer that is still at work and then sees what that writer stored.
TEST_F(ServerCatalogTest, AScanWaitsForAWriterAtWorkAndThenSeesWhatItStored) {
    TTestCatalog catalogue(TEngine::Server);
    const QString folder = QString(TOLVANE_TEST_DATA) + "/media";
    TRawDb writer(catalogue.Path());
    writer.Exec("BEGIN");
    writer.Exec(QString::fromUtf8("INSERT INTO \"Sp\" (\"Название\") VALUES (?)"), {"Race"});
    const QStringList scan{"scan", folder, "--title", "Race", "--db", catalogue.Path()};

    const auto limit = TStatementBound::Limit();
    TStatementBound::SetLimit(std::chrono::milliseconds(300));
    const TRun waited = Tolvane(scan);
    TStatementBound::SetLimit(limit);
    ExpectOneLineError(waited, "did not finish within 0.3 s");

    writer.Exec("COMMIT");
    const TRun r = Tolvane(scan);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Race (ID 1): 3 added"), std::string::npos) << r.out;
    EXPECT_EQ(catalogue.Scalar("SELECT count(*) FROM \"Sp\"").toInt(), 1);
}

} // namespace
} // namespace tolvane
