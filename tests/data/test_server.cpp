// The register on a PostgreSQL server: schema twin of the file's, keys under concurrency, the copy of
// a file register, a connection lost in the middle of a save, and the maintenance commands.
#include "base/Errore.h"
#include "comune/ArchivioDiProva.h"
#include "data/ArchivioServer.h"
#include "data/Connessione.h"
#include "data/ConnessioneFile.h"
#include "data/ConnessioneServer.h"
#include "data/CreaArchivio.h"
#include "data/Server.h"
#include "data/db.h"
#include "editor/ImmaginiScheda.h"
#include "records/scheda.h"
#include "records/utente.h"
#include "shell/InformazioniSistema_core.h"
#include "shell/ModuloBase.h"
#include "shell/MonitorResolution.h"
#include "shell/Principale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <csignal>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A database of the test server made for one test and dropped after it.
class DatabaseVuoto {
public:
    explicit DatabaseVuoto(const QString& suffisso)
        : nome_(QStringLiteral("vibrana_vuoto_%1_%2").arg(QCoreApplication::applicationPid()).arg(suffisso)) {
        eseguiSulServerDiProva(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
        eseguiSulServerDiProva(QStringLiteral("CREATE DATABASE %1").arg(nome_));
    }
    ~DatabaseVuoto() {
        try {
            eseguiSulServerDiProva(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
        } catch (const std::exception&) {
        }
    }
    QString indirizzo() const { return indirizzoDatabaseDiProva(nome_); }

private:
    QString nome_;
};

class Server : public ArchivioDiProva {
protected:
    void SetUp() override {
        ArchivioDiProva::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(suServer()) << "questa suite si esegue con VIBRANA_PROVA_MOTORE=server";
    }

    static QString programmaArchivio() {
        return QStringLiteral(VIBRANA_CARTELLA_BUILD) + QStringLiteral("/vibrana-archivio");
    }

    // Every row of a table as text, in key order, for comparing two registers.
    static QStringList righe(Connessione& c, const QString& tabella) {
        RecordSet rs = c.interroga(QStringLiteral("SELECT * FROM %1").arg(tabella.toLower()));
        QStringList out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.contaCampi(); ++i) {
                const QVariant v = rs.campo(i);
                QString t;
                if (v.isNull())
                    t = QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::Bool)
                    t = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
                else if (v.typeId() == QMetaType::QDate)
                    t = v.toDate().toString(Qt::ISODate);
                else
                    t = v.toString();
                campi << rs.nomiCampi()[i].toLower() + QLatin1Char('=') + t;
            }
            out << campi.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
};

// ---- Schema --------------------------------------------------------------------------------

QString famigliaSqlite(const QString& dichiarato) {
    const QString t = dichiarato.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("intero");
    if (t.contains(QLatin1String("BOOL")))
        return QStringLiteral("sino");
    if (t.contains(QLatin1String("DATE")))
        return QStringLiteral("data");
    if (t.contains(QLatin1String("SINGLE")) || t.contains(QLatin1String("REAL")))
        return QStringLiteral("reale");
    return QStringLiteral("testo");
}

QString famigliaServer(const QString& tipo, const QString& udt, const QString& dominio) {
    if (dominio == QLatin1String("sino"))
        return QStringLiteral("sino");
    if (tipo == QLatin1String("integer") || tipo == QLatin1String("smallint") ||
        tipo == QLatin1String("bigint"))
        return QStringLiteral("intero");
    if (tipo == QLatin1String("date"))
        return QStringLiteral("data");
    if (tipo == QLatin1String("double precision") || tipo == QLatin1String("real"))
        return QStringLiteral("reale");
    return udt == QLatin1String("citext") ? QStringLiteral("testo nocase") : QStringLiteral("testo");
}

// Tables, columns (order, type family, required, letter case), keys, references and views of the file.
QStringList descrizioneFile(Connessione& c) {
    QStringList d;
    for (const QString& t : tabelleRichieste()) {
        const QString tabella = t.toLower();
        RecordSet sql = c.interroga(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = '%1'")
                .arg(tabella));
        QSet<QString> nocase;
        static const QRegularExpression colonnaNocase(QStringLiteral(R"(^\s*(\w+)\s+[^\n]*COLLATE NOCASE)"),
                                                      QRegularExpression::MultilineOption);
        for (auto it = colonnaNocase.globalMatch(sql.campo(0).toString()); it.hasNext();)
            nocase.insert(it.next().captured(1).toLower());
        RecordSet info = c.interroga(QStringLiteral("PRAGMA table_info(%1)").arg(tabella));
        QStringList colonne, chiave;
        std::map<int, QString> ordineChiave;
        for (info.MoveFirst(); !info.eof(); info.MoveNext()) {
            const QString nome = info[QStringLiteral("name")].toString().toLower();
            const bool obbligatoria = info[QStringLiteral("notnull")].toLongLong() != 0 ||
                                      info[QStringLiteral("pk")].toLongLong() != 0;
            QString famiglia = famigliaSqlite(info[QStringLiteral("type")].toString());
            if (nocase.contains(nome))
                famiglia += QStringLiteral(" nocase");
            colonne << nome + QLatin1Char(' ') + famiglia +
                           (obbligatoria ? QStringLiteral(" obbligatoria") : QString());
            if (info[QStringLiteral("pk")].toLongLong() > 0)
                ordineChiave[static_cast<int>(info[QStringLiteral("pk")].toLongLong())] = nome;
        }
        for (const auto& [i, nome] : ordineChiave)
            chiave << nome;
        d << QStringLiteral("tabella %1: %2").arg(tabella, colonne.join(QStringLiteral(", ")));
        if (!chiave.isEmpty())
            d << QStringLiteral("chiave %1: %2").arg(tabella, chiave.join(QStringLiteral(", ")));
        RecordSet fk = c.interroga(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(tabella));
        for (fk.MoveFirst(); !fk.eof(); fk.MoveNext())
            d << QStringLiteral("rimando %1.%2 -> %3.%4 %5")
                     .arg(tabella, fk[QStringLiteral("from")].toString().toLower(),
                          fk[QStringLiteral("table")].toString().toLower(),
                          fk[QStringLiteral("to")].toString().toLower(),
                          fk[QStringLiteral("on_delete")].toString() == QLatin1String("CASCADE")
                              ? QStringLiteral("a cascata")
                              : QStringLiteral("vincolante"));
    }
    for (const QString& v : visteRichieste()) {
        RecordSet rs = c.interroga(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(v));
        // Names as the program reads them, letter case included.
        d << QStringLiteral("vista %1: %2").arg(v.toLower(), rs.nomiCampi().join(QStringLiteral(", ")));
    }
    d.sort();
    return d;
}

QStringList descrizioneServer(Connessione& c) {
    QStringList d;
    for (const QString& t : tabelleRichieste()) {
        const QString tabella = t.toLower();
        RecordSet col = c.interroga(
            QStringLiteral(
                "SELECT column_name, data_type, udt_name, is_nullable, domain_name FROM "
                "information_schema.columns "
                "WHERE table_schema = current_schema() AND table_name = '%1' ORDER BY ordinal_position")
                .arg(tabella));
        QStringList colonne;
        for (col.MoveFirst(); !col.eof(); col.MoveNext())
            colonne << col.campo(0).toString() + QLatin1Char(' ') +
                           famigliaServer(col.campo(1).toString(), col.campo(2).toString(),
                                          col.campo(4).toString()) +
                           (col.campo(3).toString() == QLatin1String("NO") ? QStringLiteral(" obbligatoria")
                                                                           : QString());
        d << QStringLiteral("tabella %1: %2").arg(tabella, colonne.join(QStringLiteral(", ")));
        RecordSet pk = c.interroga(
            QStringLiteral("SELECT a.attname FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid "
                           "CROSS JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS n(attnum, ordine) "
                           "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = n.attnum "
                           "WHERE k.contype = 'p' AND t.relname = '%1' ORDER BY n.ordine")
                .arg(tabella));
        QStringList chiave;
        for (pk.MoveFirst(); !pk.eof(); pk.MoveNext())
            chiave << pk.campo(0).toString();
        if (!chiave.isEmpty())
            d << QStringLiteral("chiave %1: %2").arg(tabella, chiave.join(QStringLiteral(", ")));
        RecordSet fk = c.interroga(
            QStringLiteral("SELECT a.attname, r.relname, ra.attname, k.confdeltype FROM pg_constraint k "
                           "JOIN pg_class t ON t.oid = k.conrelid JOIN pg_class r ON r.oid = k.confrelid "
                           "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
                           "JOIN pg_attribute ra ON ra.attrelid = k.confrelid AND ra.attnum = k.confkey[1] "
                           "WHERE k.contype = 'f' AND t.relname = '%1'")
                .arg(tabella));
        for (fk.MoveFirst(); !fk.eof(); fk.MoveNext())
            d << QStringLiteral("rimando %1.%2 -> %3.%4 %5")
                     .arg(tabella, fk.campo(0).toString(), fk.campo(1).toString(), fk.campo(2).toString(),
                          fk.campo(3).toString() == QLatin1String("c") ? QStringLiteral("a cascata")
                                                                       : QStringLiteral("vincolante"));
    }
    for (const QString& v : visteRichieste()) {
        RecordSet rs = c.interroga(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(v.toLower()));
        d << QStringLiteral("vista %1: %2").arg(v.toLower(), rs.nomiCampi().join(QStringLiteral(", ")));
    }
    d.sort();
    return d;
}

TEST_F(Server, LoSchemaDelServerEGemelloDiQuelloDelFile) {
    auto file = ConnessioneFile::apri(percorsoArchivio());
    auto server = ConnessioneServer::apri(indirizzoServer());
    const QStringList attesa = descrizioneFile(*file);
    // The comparison must see something: every table, key and view of the program.
    ASSERT_GE(attesa.size(), tabelleRichieste().size() + visteRichieste().size());
    EXPECT_EQ(descrizioneServer(*server).join(QLatin1Char('\n')).toStdString(),
              attesa.join(QLatin1Char('\n')).toStdString());
}

// ---- Translation and values ---------------------------------------------------------------

TEST_F(Server, IRecordScrivonoJetEIlServerCapisce) {
    svuotaLog();
    EXPECT_TRUE(
        db().Execute(QStringLiteral("INSERT INTO utenti (nome,cognome,dataNascita,sesso,[Note]) VALUES "
                                    "('Anna','Bianchi',#12/5/2004#,'F','prima')")));
    const QVariant chiave = db().chiaveInserita();
    ASSERT_FALSE(isMarcatoreErrore(chiave));
    // The server got the statement as the record wrote it; the log keeps only what it did.
    EXPECT_TRUE(istruzioniInviate().contains(
        QStringLiteral("INSERT INTO utenti (nome,cognome,dataNascita,sesso,[Note]) VALUES "
                       "('Anna','Bianchi',#12/5/2004#,'F','prima')")));
    EXPECT_EQ(righeLog()
                  .filter(QStringLiteral("Execute - INSERT utenti: eseguita, id ") + chiave.toString() +
                          QStringLiteral(" ("))
                  .size(),
              1)
        << righeLog().join(QLatin1Char('\n')).toStdString();
    const QString dove = QStringLiteral("id_utente = ") + chiave.toString();
    EXPECT_EQ(db().Dlookup(QStringLiteral("dataNascita"), QStringLiteral("utenti"), dove),
              QVariant(QDate(2004, 12, 5)));
    // Names and keys compare without regard to letter case, as on the file.
    EXPECT_EQ(
        db().DCount(QStringLiteral("*"), QStringLiteral("utenti"), QStringLiteral("cognome = 'BIANCHI'")), 1);
    EXPECT_EQ(db().Dlookup(QStringLiteral("Caricata"), QStringLiteral("Macchinari"),
                           QStringLiteral("ID_MAC = 'vibrana'")),
              QVariant(true));
    EXPECT_TRUE(db().Execute(QStringLiteral("DELETE * FROM utenti WHERE [Note] = \"prima\"")));
    EXPECT_EQ(db().DCount(QStringLiteral("*"), QStringLiteral("utenti"), QString()), 0);
    EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
}

// ---- Keys under concurrency -----------------------------------------------------------------

// Run only as a child of the test below: inserts VIBRANA_FIGLIO_VOLTE athletes, each with a card,
// and writes what each save answered.
TEST(ServerFiglio, DISABLED_Inserisci) {
    const QString tag = qEnvironmentVariable("VIBRANA_FIGLIO_TAG");
    const QString esito = qEnvironmentVariable("VIBRANA_FIGLIO_ESITO");
    ASSERT_FALSE(tag.isEmpty());
    QTemporaryDir cartella;
    qputenv("VIBRANA_CARTELLA", cartella.path().toLocal8Bit());
    RegistratoreInstallato registro;
    QFile out(esito);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const int volte = qEnvironmentVariableIntValue("VIBRANA_FIGLIO_VOLTE");
    ASSERT_GT(volte, 0);
    for (int i = 1; i <= volte; ++i) {
        utente u;
        u.nome = tag + QString::number(i);
        u.cognome = QStringLiteral("Concorrenza");
        const auto idUtente = u.save();
        ASSERT_GT(idUtente, 0);
        out.write(QStringLiteral("U %1 %2\n").arg(idUtente).arg(u.nome).toUtf8());
        scheda s;
        s.id_utente = idUtente;
        s.Istruttore = tag;
        s.categoria = QStringLiteral("Tonificazione");
        s.FreqAllen = 3;
        for (int k = 1; k <= 3; ++k) {
            Esercizio e;
            e.isLibero = true;
            e.note = u.nome + QLatin1Char('/') + QString::number(k);
            s.esercizi.Add(e);
        }
        const auto idScheda = s.save();
        ASSERT_GT(idScheda, 0);
        QStringList cts;
        for (long k = 1; k <= s.esercizi.Count(); ++k)
            cts << QString::number(s.esercizi.Item(k).ct);
        out.write(QStringLiteral("S %1 %2 %3\n")
                      .arg(idScheda)
                      .arg(idUtente)
                      .arg(cts.join(QLatin1Char(',')))
                      .toUtf8());
    }
    EXPECT_TRUE(registro->mostrati.empty()) << registro->testi().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Server, DueProgrammiInserisconoInsiemeSenzaPerdereNeMescolareChiavi) {
    // A count, not a time: the two programs overlap on any machine and do the same work on each.
    const int volte = qEnvironmentVariableIsSet("VIBRANA_CONCORRENZA_VOLTE")
                          ? qEnvironmentVariableIntValue("VIBRANA_CONCORRENZA_VOLTE")
                          : 500;
    std::vector<std::unique_ptr<QProcess>> figli;
    const QStringList tag = {QStringLiteral("A"), QStringLiteral("B")};
    for (const QString& t : tag) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIBRANA_SERVER"), indirizzoServer());
        env.insert(QStringLiteral("VIBRANA_FIGLIO_TAG"), t);
        env.insert(QStringLiteral("VIBRANA_FIGLIO_VOLTE"), QString::number(volte));
        env.insert(QStringLiteral("VIBRANA_FIGLIO_ESITO"), cartella() + QStringLiteral("/esito_") + t);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ServerFiglio.DISABLED_Inserisci"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        figli.push_back(std::move(p));
    }
    for (auto& p : figli) {
        // Only a hung program takes this long.
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    auto server = ConnessioneServer::apri(indirizzoServer());
    QSet<qlonglong> utenti, schede;
    qlonglong righeUtenti = 0, righeSchede = 0;
    for (const QString& t : tag) {
        QFile f(cartella() + QStringLiteral("/esito_") + t);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int dalFiglio = 0;
        for (const QString& riga :
             QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList p = riga.split(QLatin1Char(' '));
            ++dalFiglio;
            if (p[0] == QLatin1String("U")) {
                ++righeUtenti;
                EXPECT_FALSE(utenti.contains(p[1].toLongLong())) << riga.toStdString();
                utenti.insert(p[1].toLongLong());
                // The key the save answered is the row this program wrote.
                EXPECT_EQ(
                    server->interroga(QStringLiteral("SELECT nome FROM utenti WHERE id_utente = ") + p[1])
                        .campo(0)
                        .toString(),
                    p[2]);
            } else {
                ++righeSchede;
                EXPECT_FALSE(schede.contains(p[1].toLongLong())) << riga.toStdString();
                schede.insert(p[1].toLongLong());
                RecordSet s = server->interroga(
                    QStringLiteral("SELECT id_utente, istruttore FROM schede WHERE id_scheda = ") + p[1]);
                ASSERT_EQ(s.RecordCount(), 1) << riga.toStdString();
                EXPECT_EQ(s.campo(0).toString(), p[2]);
                EXPECT_EQ(s.campo(1).toString(), t);
                RecordSet e = server->interroga(
                    QStringLiteral("SELECT ct FROM esercizi WHERE id_scheda = %1 ORDER BY ct").arg(p[1]));
                QStringList cts;
                for (e.MoveFirst(); !e.eof(); e.MoveNext())
                    cts << e.campo(0).toString();
                EXPECT_EQ(cts.join(QLatin1Char(',')), p[3]) << riga.toStdString();
            }
        }
        // An athlete's line and a card's line for each save.
        EXPECT_EQ(dalFiglio, 2 * volte) << "il programma " << t.toStdString();
    }
    // Nothing lost and nothing extra.
    EXPECT_EQ(server->interroga(QStringLiteral("SELECT COUNT(*) FROM utenti WHERE cognome = 'Concorrenza'"))
                  .campo(0)
                  .toLongLong(),
              righeUtenti);
    EXPECT_EQ(server->interroga(QStringLiteral("SELECT COUNT(*) FROM schede")).campo(0).toLongLong(),
              righeSchede);
    EXPECT_EQ(server->interroga(QStringLiteral("SELECT COUNT(*) FROM esercizi")).campo(0).toLongLong(),
              3 * righeSchede);
}

// ---- Copy of a file register -----------------------------------------------------------------

class ServerCompleto : public Server {
protected:
    bool archivioCompleto() const override { return true; }
};

TEST_F(ServerCompleto, MigraCopiaOgniRigaEIdentificativo) {
    // The delivered register plus 1 000 athletes with a card each, with holes in the keys.
    QStringList script{QStringLiteral("BEGIN;")};
    for (int i = 1; i <= 1000; ++i)
        script << QStringLiteral("INSERT INTO utenti (nome, cognome, dataNascita, sesso, Note) VALUES "
                                 "('Nome%1', 'Cognome\t%1', '1990-01-%2', 'M', 'riga\\n%1 con l''apice');")
                      .arg(i)
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    script << QStringLiteral(
                  "INSERT INTO schede (id_utente, Istruttore, PeriodoDal, id_cat, FreqAllen, GGAllen) "
                  "SELECT id_utente, 'Anna', '2026-12-10', 2, 3, '0010101' FROM utenti;")
           << QStringLiteral(
                  "INSERT INTO Esercizi (NProg, ID_Scheda, ID_Fig, Durata, Frequenza, Ampiezza, Serie, "
                  "isLibero) SELECT 1, id_scheda, 0, '30s', '35Hz', 'L', 3, 1 FROM schede;")
           << QStringLiteral("DELETE FROM utenti WHERE id_utente % 7 = 0 OR id_utente = 1000;")
           << QStringLiteral(
                  "INSERT INTO palestra (nome, responsabile, logo) VALUES ('Palestra', 'Rita', NULL);")
           << QStringLiteral("COMMIT;");
    {
        auto file = ConnessioneFile::apri(percorsoArchivio());
        file->eseguiScript(script.join(QLatin1Char('\n')));
    }
    DatabaseVuoto destinazione(QStringLiteral("migra"));
    migraArchivioServer(percorsoArchivio(), destinazione.indirizzo());

    auto file = ConnessioneFile::apri(percorsoArchivio());
    auto server = ConnessioneServer::apri(destinazione.indirizzo());
    for (const QString& t : tabelleRichieste())
        EXPECT_EQ(righe(*server, t).join(QLatin1Char('\n')).toStdString(),
                  righe(*file, t).join(QLatin1Char('\n')).toStdString())
            << t.toStdString();
    EXPECT_EQ(righe(*server, QStringLiteral("utenti")).size(), 1000 - 142 - 1);
    EXPECT_EQ(righe(*server, QStringLiteral("esercizi")).size(), 1000 - 142 - 1);
    // A key the file once gave (the deleted 1000) is never given again.
    server->esegui(QStringLiteral("INSERT INTO utenti (nome, cognome) VALUES ('Nuovo', 'Atleta')"));
    EXPECT_EQ(server->chiaveInserita(), QVariant(qlonglong(1001)));

    // A second copy into a register that holds rows is refused, and changes nothing.
    EXPECT_THROW(migraArchivioServer(percorsoArchivio(), destinazione.indirizzo()), Errore);
    EXPECT_EQ(server->interroga(QStringLiteral("SELECT COUNT(*) FROM utenti")).campo(0).toLongLong(),
              1000 - 142);
}

TEST_F(Server, UnaCopiaCheFallisceNonLasciaNulla) {
    // A row the server refuses (a date the file kept as plain text) stops the copy half-way.
    ConnessioneFile::apri(percorsoArchivio())
        ->eseguiScript(QStringLiteral(
            "INSERT INTO utenti (nome, cognome, dataNascita) VALUES ('a', 'b', '31/02/2020');"));
    DatabaseVuoto destinazione(QStringLiteral("fallita"));
    EXPECT_THROW(migraArchivioServer(percorsoArchivio(), destinazione.indirizzo()), Errore);
    auto server = ConnessioneServer::apri(destinazione.indirizzo());
    EXPECT_EQ(
        server
            ->interroga(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                       "current_schema()"))
            .campo(0)
            .toLongLong(),
        0);
}

// ---- A connection lost in the middle of a save -----------------------------------------------

TEST_F(Server, LaConnessionePersaDuranteIlSalvataggioLasciaLaSchedaInteraOAssente) {
    utente u;
    u.nome = QStringLiteral("Mario");
    u.cognome = QStringLiteral("Rossi");
    const auto atleta = u.save();
    ASSERT_GT(atleta, 0);
    // The server drops this program's connection at the twentieth exercise of the card.
    eseguiDiretto(
        QStringLiteral("CREATE FUNCTION cade() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.nprog = 20 AND current_setting('application_name') <> 'prova' THEN "
                       "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END $$; "
                       "CREATE TRIGGER cade AFTER INSERT ON esercizi FOR EACH ROW EXECUTE FUNCTION cade();"));
    scheda s;
    s.id_utente = atleta;
    s.Istruttore = QStringLiteral("Anna");
    s.categoria = QStringLiteral("Tonificazione");
    s.FreqAllen = 3;
    for (int k = 1; k <= 40; ++k) {
        Esercizio e;
        e.isLibero = true;
        e.note = QStringLiteral("esercizio %1").arg(k);
        s.esercizi.Add(e);
    }
    EXPECT_EQ(s.save(), 0);
    EXPECT_FALSE(s.isSaved);
    EXPECT_EQ(s.id_scheda, 0); // the card keeps no key of a row that does not exist
    // Said once, not once per exercise left.
    ASSERT_EQ(messaggi().mostrati.size(), 1u) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messaggi().testi().join(QLatin1Char('\n')).contains(testoServerPerduto()))
        << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM schede")), 0);
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi")), 0);

    // Back on line, the same card is saved whole on a new connection.
    eseguiDiretto(QStringLiteral("DROP TRIGGER cade ON esercizi"));
    messaggi().mostrati.clear();
    const auto id = s.save();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM schede")), 1);
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi WHERE id_scheda = ") +
                           QString::number(id)),
              40);
}

// ---- Start-up -----------------------------------------------------------------------------------

class SchermoGrande : public Schermo {
public:
    ModoSchermo leggi() override { return {1280, 1024, 24}; }
    bool imposta(const ModoSchermo&) override { return false; }
};

TEST_F(Server, ConIlServerLAvvioNonChiedeNeCreaUnArchivioLocale) {
    ASSERT_TRUE(QFile::remove(percorsoArchivio()));
    installaSchermo(std::make_shared<SchermoGrande>());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       cartella() + QStringLiteral("/impostazioni"));
    svuotaLog();
    const bool avviato = Main();
    Principale* finestra = principaleCaricata();
    const bool visibile = finestra && finestra->isVisible();
    if (finestra)
        finestra->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scaricaImmaginiScheda();
    installaSchermo(nullptr);
    EXPECT_TRUE(avviato);
    EXPECT_TRUE(visibile);
    // Only the notice about this folder's missing pictures: no question, no error.
    for (const auto& m : messaggi().mostrati)
        EXPECT_EQ(m.tipo, TipoMessaggio::Avviso) << m.testo.toStdString();
    EXPECT_FALSE(QFile::exists(percorsoArchivio()));
    EXPECT_EQ(righeLog().value(0), QStringLiteral("Application START"));
    EXPECT_EQ(righeLog().value(righeLog().size() - 1), QStringLiteral("Application END"));
}

// ---- A commit whose answer is lost -------------------------------------------------------------

// The program's end of the link now reads end-of-file: whatever the server answers is lost.
void tagliaCollegamento(int socket) {
    int coppia[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, coppia), 0);
    close(coppia[1]);
    ASSERT_GE(dup2(coppia[0], socket), 0);
    close(coppia[0]);
}

QString statoTransazione(const QString& indirizzo, qlonglong id) {
    return ConnessioneServer::apri(indirizzo)
        ->interroga(QStringLiteral("SELECT txid_status(%1)").arg(id))
        .campo(0)
        .toString();
}

class RispostaPersa : public Server {
protected:
    void TearDown() override {
        ConnessioneServer::impostaDopoInvioCommit(nullptr);
        Server::TearDown();
    }
    QString nomeDatabase() const { return QUrl(indirizzoServer()).path().mid(1); }
    void accessi(bool ammessi) const {
        eseguiSulServerDiProva(
            QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                .arg(nomeDatabase(), ammessi ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Loses the answer to the next COMMIT once the server has settled it; the server then takes no
    // new connection when `irraggiungibile`.
    void perdiRisposta(bool attendiRegistrazione, bool irraggiungibile) {
        auto fatto = std::make_shared<bool>(false);
        ConnessioneServer::impostaDopoInvioCommit([=, this](int socket, qlonglong id) {
            if (*fatto)
                return;
            *fatto = true;
            if (attendiRegistrazione) {
                QElapsedTimer t;
                t.start();
                while (statoTransazione(indirizzoServer(), id) != QLatin1String("committed") &&
                       t.elapsed() < 10000)
                    QThread::msleep(20);
            }
            if (irraggiungibile)
                accessi(false);
            tagliaCollegamento(socket);
        });
    }
};

TEST_F(RispostaPersa, UnaSchedaSiSalvaUnaVoltaSolaQualunqueSiaLEsito) {
    utente u;
    u.nome = QStringLiteral("Mario");
    u.cognome = QStringLiteral("Rossi");
    const auto atleta = u.save();
    ASSERT_GT(atleta, 0);
    struct Caso {
        const char* nome;
        bool rifiutata;       // the server gives the transaction up while committing it
        bool irraggiungibile; // and cannot be asked about it until later
        QString messaggio;    // what the first save says ("" = nothing, it was stored)
    } casi[] = {
        {"registrata", false, false, QString()},
        {"rifiutata", true, false, testoServerPerduto()},
        {"registrata, server irraggiungibile", false, true, testoEsitoIgnoto()},
        {"rifiutata, server irraggiungibile", true, true, testoEsitoIgnoto()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        eseguiDiretto(QStringLiteral("DELETE FROM schede"));
        if (c.rifiutata)
            eseguiDiretto(QStringLiteral(
                "CREATE FUNCTION cade() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$; "
                "CREATE CONSTRAINT TRIGGER cade AFTER INSERT ON schede DEFERRABLE INITIALLY DEFERRED "
                "FOR EACH ROW EXECUTE FUNCTION cade();"));
        messaggi().mostrati.clear();
        scheda s;
        s.id_utente = atleta;
        s.Istruttore = QStringLiteral("Anna");
        s.categoria = QStringLiteral("Tonificazione");
        s.FreqAllen = 3;
        for (int k = 1; k <= 3; ++k) {
            Esercizio e;
            e.isLibero = true;
            e.note = QStringLiteral("esercizio %1").arg(k);
            s.esercizi.Add(e);
        }
        perdiRisposta(!c.rifiutata, c.irraggiungibile);
        const auto primo = s.save();
        ConnessioneServer::impostaDopoInvioCommit(nullptr);
        EXPECT_EQ(primo > 0, c.messaggio.isEmpty()) << primo;
        EXPECT_EQ(s.isSaved, c.messaggio.isEmpty());
        EXPECT_EQ(messaggi().testi().join(QLatin1Char('\n')).toStdString(), c.messaggio.toStdString());
        if (c.irraggiungibile) {
            // Still no answer: nothing is written, and it says so again.
            messaggi().mostrati.clear();
            EXPECT_EQ(s.save(), 0);
            EXPECT_FALSE(s.isSaved);
            EXPECT_EQ(messaggi().testi().join(QLatin1Char('\n')).toStdString(),
                      testoEsitoIgnoto().toStdString());
            accessi(true);
        }
        if (c.rifiutata)
            eseguiDiretto(QStringLiteral("DROP TRIGGER cade ON schede; DROP FUNCTION cade();"));
        // Saved again, with a change: one card and its exercises, whatever the first save did.
        messaggi().mostrati.clear();
        s.note = QStringLiteral("rivista");
        s.save();
        EXPECT_TRUE(s.isSaved);
        EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM schede")), 1);
        EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM schede WHERE note = 'rivista' AND "
                                              "id_scheda = %1")
                                   .arg(s.id_scheda)),
                  1);
        EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi")), 3);
        EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(DISTINCT ct) FROM esercizi WHERE id_scheda = %1 "
                                              "AND ct IN (%2, %3, %4)")
                                   .arg(s.id_scheda)
                                   .arg(s.esercizi.Item(1).ct)
                                   .arg(s.esercizi.Item(2).ct)
                                   .arg(s.esercizi.Item(3).ct)),
                  3);
    }
}

TEST_F(RispostaPersa, UnAtletaRegistratoSenzaRispostaNonVieneInseritoDiNuovo) {
    utente u;
    u.nome = QStringLiteral("Mario");
    u.cognome = QStringLiteral("Rossi");
    perdiRisposta(true, true);
    EXPECT_EQ(u.save(), 0);
    EXPECT_FALSE(u.salvato());
    EXPECT_EQ(messaggi().testi().join(QLatin1Char('\n')).toStdString(), testoEsitoIgnoto().toStdString());
    accessi(true);
    messaggi().mostrati.clear();
    u.note = QStringLiteral("rivisto");
    const auto id = u.save();
    EXPECT_TRUE(u.salvato());
    EXPECT_GT(id, 0);
    EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM utenti")), 1);
    EXPECT_EQ(
        contaDiretto(
            QStringLiteral("SELECT COUNT(*) FROM utenti WHERE note = 'rivisto' AND id_utente = %1").arg(id)),
        1);
}

// ---- A server that stops answering ------------------------------------------------------------

// Stops the server process serving one connection (as a hung server would be) and lets it go on at
// the end in any case, so the test cluster stays usable.
class ProcessoFermo {
public:
    explicit ProcessoFermo(qlonglong pid) : pid_(static_cast<pid_t>(pid)) {}
    ~ProcessoFermo() { riprendi(); }
    void ferma() {
        fermo_ = kill(pid_, SIGSTOP) == 0;
        ASSERT_TRUE(fermo_);
    }
    void riprendi() {
        if (fermo_)
            kill(pid_, SIGCONT);
        fermo_ = false;
    }

private:
    pid_t pid_;
    bool fermo_ = false;
};

class ServerFermo : public Server {
protected:
    void TearDown() override {
        ConnessioneServer::impostaPrimaInvioCommit(nullptr);
        ConnessioneServer::impostaTempoMassimo(-1);
        Server::TearDown();
    }
};

TEST_F(ServerFermo, UnServerCheNonRispondeNonBloccaIlProgramma) {
    utente u;
    u.nome = QStringLiteral("Mario");
    u.cognome = QStringLiteral("Rossi");
    const auto atleta = u.save();
    ASSERT_GT(atleta, 0);
    const auto nuovaScheda = [&] {
        scheda s;
        s.id_utente = atleta;
        s.Istruttore = QStringLiteral("Anna");
        s.categoria = QStringLiteral("Tonificazione");
        s.FreqAllen = 3;
        Esercizio e;
        e.isLibero = true;
        e.note = QStringLiteral("corsa");
        s.esercizi.Add(e);
        return s;
    };
    ConnessioneServer::impostaTempoMassimo(1000);
    const QString nonRisponde = testoServerNonRisponde(indirizzoServer());
    scheda salvataInSospeso = nuovaScheda();
    struct Caso {
        const char* nome;
        // Stopped just before the COMMIT is sent, else before the operation: a server stopped once
        // the COMMIT is on its way may have settled it already, and the outcome is then known.
        bool allaConferma;
        std::function<bool()> operazione;
        QString messaggio;
    } casi[] = {
        {"lettura", false,
         [] {
             return !isMarcatoreErrore(
                 db().Dlookup(QStringLiteral("nome"), QStringLiteral("categorie"), QString()));
         },
         nonRisponde},
        {"salvataggio", false, [&] { return nuovaScheda().save() > 0; }, nonRisponde},
        {"conferma", true, [&] { return salvataInSospeso.save() > 0; }, testoEsitoIgnoto()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi().mostrati.clear();
        ProcessoFermo processo(
            db().getRs(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0).toLongLong());
        if (c.allaConferma)
            ConnessioneServer::impostaPrimaInvioCommit([&processo, fatto = false](qlonglong) mutable {
                if (!std::exchange(fatto, true))
                    processo.ferma();
            });
        else
            processo.ferma();
        QElapsedTimer tempo;
        tempo.start();
        EXPECT_FALSE(c.operazione());
        // The wait has a limit (1 s here, once more to ask about a commit) and a reconnection's.
        EXPECT_LT(tempo.elapsed(), 8000);
        EXPECT_EQ(messaggi().testi().size(), 1) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messaggi().testi().join(QLatin1Char('\n')).contains(c.messaggio))
            << messaggi().testi().join(QLatin1Char('\n')).toStdString();
        ConnessioneServer::impostaPrimaInvioCommit(nullptr);
        processo.riprendi();
        // The program goes on, on a new connection.
        messaggi().mostrati.clear();
        EXPECT_EQ(db().DCount(QStringLiteral("*"), QStringLiteral("categorie"), QString()), 6);
        EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    }
    // The card whose commit went unanswered is stored once, whatever became of that commit.
    ConnessioneServer::impostaTempoMassimo(-1);
    salvataInSospeso.save();
    EXPECT_TRUE(salvataInSospeso.isSaved);
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM schede")), 1);
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi")), 1);
}

TEST_F(Server, UnaLetturaDopoUnaConnessioneCadutaRiapreDaSola) {
    const QVariant pid = db().getRs(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0);
    // The server ends the program's idle connection, as a restart would.
    eseguiSulServerDiProva(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid.toLongLong()));
    EXPECT_EQ(db().DCount(QStringLiteral("*"), QStringLiteral("categorie"), QString()), 6);
    EXPECT_NE(db().getRs(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0), pid);
    EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    // A write on a dropped connection is not repeated: it says so, and the next one goes through.
    const QVariant altro = db().getRs(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0);
    eseguiSulServerDiProva(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(altro.toLongLong()));
    EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO utenti (nome, cognome) VALUES ('a', 'b')")));
    EXPECT_TRUE(messaggi().testi().join(QLatin1Char('\n')).contains(testoServerPerduto()));
    EXPECT_TRUE(db().Execute(QStringLiteral("INSERT INTO utenti (nome, cognome) VALUES ('c', 'd')")));
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM utenti")), 1);
    // A group of statements begins on a new connection when the kept one has gone.
    messaggi().mostrati.clear();
    const QVariant terzo = db().getRs(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0);
    eseguiSulServerDiProva(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(terzo.toLongLong()));
    utente u;
    u.nome = QStringLiteral("Eva");
    u.cognome = QStringLiteral("Neri");
    EXPECT_GT(u.save(), 0);
    EXPECT_TRUE(messaggi().mostrati.empty()) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Server, LeInformazioniDiSistemaDiconoQualeRegistroSiUsa) {
    utente u;
    u.nome = QStringLiteral("Anna");
    u.cognome = QStringLiteral("Rossi");
    ASSERT_GT(u.save(), 0);
    const QString testo = testoInformazioniSistema(leggiRisoluzione());
    EXPECT_TRUE(testo.contains(QStringLiteral("Archivio: registro condiviso su ") +
                               indirizzoVisibile(indirizzoServer())))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Atleti: 1"))) << testo.toStdString();
    EXPECT_TRUE(messaggi().mostrati.empty());
}

TEST_F(Server, UnaSchedaBloccataDaUnAltroProgrammaVieneSegnalataUnaVoltaENonSalvata) {
    utente u;
    u.nome = QStringLiteral("Mario");
    u.cognome = QStringLiteral("Rossi");
    const auto atleta = u.save();
    ASSERT_GT(atleta, 0);
    // Another program holds the cards table longer than this one waits.
    Connessione::impostaAttesaOccupato(300);
    chiudiConnessioneServer();
    auto altro = ConnessioneServer::apri(indirizzoServer());
    altro->esegui(QStringLiteral("BEGIN"));
    altro->esegui(QStringLiteral("LOCK TABLE schede IN ACCESS EXCLUSIVE MODE"));
    scheda s;
    s.id_utente = atleta;
    s.Istruttore = QStringLiteral("Anna");
    s.categoria = QStringLiteral("Tonificazione");
    s.FreqAllen = 3;
    Esercizio e;
    e.isLibero = true;
    e.note = QStringLiteral("corsa");
    s.esercizi.Add(e);
    const auto risultato = s.save();
    altro->esegui(QStringLiteral("ROLLBACK"));
    Connessione::impostaAttesaOccupato(-1);
    EXPECT_EQ(risultato, 0);
    EXPECT_FALSE(s.isSaved);
    ASSERT_EQ(messaggi().mostrati.size(), 1u) << messaggi().testi().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messaggi().testi().first().contains(QStringLiteral("in uso da un altro programma")))
        << messaggi().testi().first().toStdString();
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi")), 0);
    // Once the other program lets go, the same card is saved.
    messaggi().mostrati.clear();
    EXPECT_GT(s.save(), 0);
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT COUNT(*) FROM esercizi")), 1);
    EXPECT_TRUE(messaggi().mostrati.empty());
}

// ---- Failures of connection, in Italian ------------------------------------------------------

// A server on the loopback that answers a connection's request for encryption with `risposta` and
// hangs up: what a server without SSL, or something that is not PostgreSQL, does.
class FintoServer {
public:
    explicit FintoServer(char risposta) {
        ascolto_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (bind(ascolto_, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(ascolto_, 1) != 0 ||
            getsockname(ascolto_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        porta_ = ntohs(a.sin_port);
        filo_ = std::thread([this, risposta] {
            const int c = accept(ascolto_, nullptr, nullptr);
            if (c < 0)
                return;
            char richiesta[8];
            if (recv(c, richiesta, sizeof richiesta, MSG_WAITALL) == sizeof richiesta)
                send(c, &risposta, 1, MSG_NOSIGNAL);
            close(c);
        });
    }
    ~FintoServer() {
        shutdown(ascolto_, SHUT_RDWR);
        close(ascolto_);
        if (filo_.joinable())
            filo_.join();
    }
    int porta() const { return porta_; }

private:
    int ascolto_ = -1;
    int porta_ = 0;
    std::thread filo_;
};

TEST_F(Server, IGuastiDiConnessioneHannoUnMessaggioChiaro) {
    const QUrl base(qEnvironmentVariable("VIBRANA_PROVA_SERVER"));
    const QString socket = QUrlQuery(base).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    DatabaseVuoto vuoto(QStringLiteral("guasti"));
    FintoServer senzaSsl('N');
    FintoServer nonPostgres('X');
    struct Caso {
        QString indirizzo;
        QString atteso;
    } casi[] = {
        {QStringLiteral("postgresql:///postgres?host=/tmp/nessun-server-qui&user=vibrana"),
         QStringLiteral("non è raggiungibile")},
        {QStringLiteral("postgresql:///postgres?host=%1&user=con_password&password=sbagliata").arg(socket),
         QStringLiteral("utente o password errati")},
        {QStringLiteral("postgresql:///non_esiste?host=%1&user=vibrana").arg(socket),
         QStringLiteral("non esiste l'archivio richiesto")},
        {QStringLiteral("postgresql:///postgres?host=%1&user=nessuno").arg(socket),
         QStringLiteral("non esiste l'utente indicato")},
        {vuoto.indirizzo(), QStringLiteral("non c'è l'archivio di Vibrana")},
        {QStringLiteral("postgresql://vibrana@127.0.0.1:%1/vibrana?sslmode=require").arg(senzaSsl.porta()),
         QStringLiteral("La connessione cifrata (SSL) con il server dell'archivio")},
        {QStringLiteral("postgresql://vibrana@127.0.0.1:%1/vibrana?sslmode=require").arg(nonPostgres.porta()),
         QStringLiteral("La connessione cifrata (SSL) con il server dell'archivio")},
    };
    // libpq's own words, which belong in the log only.
    const QStringList inglese = {QStringLiteral("failed"),           QStringLiteral("Is the server running"),
                                 QStringLiteral("No such file"),     QStringLiteral("does not exist"),
                                 QStringLiteral("SSL was required"), QStringLiteral("invalid response")};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        svuotaLog();
        try {
            controllaArchivioServer(c.indirizzo);
            ADD_FAILURE() << "nessun errore";
        } catch (const Errore& e) {
            EXPECT_TRUE(e.descrizione().contains(c.atteso)) << e.descrizione().toStdString();
            EXPECT_FALSE(e.descrizione().contains(QLatin1String("sbagliata"))) << "password mostrata";
            for (const QString& parola : inglese)
                EXPECT_FALSE(e.descrizione().contains(parola)) << e.descrizione().toStdString();
        }
        const QString log = righeLog().join(QLatin1Char('\n'));
        if (!c.atteso.startsWith(QStringLiteral("non c'è"))) {
            EXPECT_TRUE(log.contains(QStringLiteral("Server dell'archivio ") +
                                     indirizzoVisibile(c.indirizzo) + QStringLiteral(": ")))
                << log.toStdString();
        }
        EXPECT_FALSE(log.contains(QLatin1String("sbagliata"))) << log.toStdString();
    }
}

TEST(ErroreServer, OgniSqlstateHaIlSuoNumeroEIlSuoMessaggio) {
    const QString dati = QStringLiteral("Dati non validi per l'archivio (d) nell'istruzione 's'.");
    const QString sintassi = QStringLiteral("Errore nell'istruzione SQL (d): 's'.");
    const QString occupato =
        QStringLiteral("L'archivio è in uso da un altro programma. Riprovare tra poco. (d)");
    const QString altro = QStringLiteral("Errore del server dell'archivio (d): 's'.");
    struct {
        const char* codice;
        long numero;
        QString testo;
    } casi[] = {
        {"23505", NumeriErrore::DatiNonValidi, dati}, // a key given twice
        {"23503", NumeriErrore::DatiNonValidi, dati}, // a reference to a missing row
        {"23514", NumeriErrore::DatiNonValidi, dati}, // a check refused
        {"22P02", NumeriErrore::DatiNonValidi, dati}, // a text that is no number
        {"22008", NumeriErrore::DatiNonValidi, dati}, // a date out of range
        {"42601", NumeriErrore::SintassiSql, sintassi},
        {"42P01", NumeriErrore::SintassiSql, sintassi}, // a table that does not exist
        {"42703", NumeriErrore::SintassiSql, sintassi}, // a column that does not exist
        {"08006", NumeriErrore::ErroreArchivio, testoServerPerduto()},
        {"08003", NumeriErrore::ErroreArchivio, testoServerPerduto()},
        {"57P01", NumeriErrore::ErroreArchivio, testoServerPerduto()}, // the administrator stopped it
        {"40001", NumeriErrore::ErroreArchivio, occupato},
        {"40P01", NumeriErrore::ErroreArchivio, occupato},
        {"55P03", NumeriErrore::ErroreArchivio, occupato},
        // Neighbours of the codes above that mean something else.
        {"40002", NumeriErrore::ErroreArchivio, altro},
        {"55006", NumeriErrore::ErroreArchivio, altro},
        {"57014", NumeriErrore::ErroreArchivio, altro},
        {"53100", NumeriErrore::ErroreArchivio, altro}, // the server's disk is full
        {"", NumeriErrore::ErroreArchivio, altro},      // no code at all
    };
    for (const auto& c : casi) {
        const Errore e =
            erroreServer(QString::fromLatin1(c.codice), QStringLiteral("d"), QStringLiteral("s"));
        EXPECT_EQ(e.numero(), c.numero) << c.codice;
        EXPECT_EQ(e.descrizione().toStdString(), c.testo.toStdString()) << c.codice;
        EXPECT_EQ(e.sorgente(), QStringLiteral("Server dell'archivio")) << c.codice;
    }
}

TEST(IndirizzoVisibile, LaPasswordNonCompareMai) {
    // Every password below holds "greta"; none may be shown.
    struct {
        const char* indirizzo;
        const char* visibile;
    } casi[] = {
        {"postgresql://anna:segreta@server/vibrana", "postgresql://anna@server/vibrana"},
        {"postgresql:///vibrana?host=/tmp/s&password=segreta&user=anna",
         "postgresql://anna@/vibrana?host=/tmp/s"},
        {"host=server dbname=vibrana password=segreta user=anna", "postgresql://anna@server/vibrana"},
        {"postgresql://anna@server/vibrana", "postgresql://anna@server/vibrana"},
        {"postgresql://utente:Segreta7@h1.invalid:5432,h2.invalid:5432/vibp",
         "postgresql://utente@h1.invalid:5432,h2.invalid:5432/vibp"},
        {"postgresql://h1,h2:5433/vibp?password=Segreta6", "postgresql://h1,h2:5433/vibp"},
        {"postgresql://anna:Segreta8@%2Ftmp%2Fvibrana/palestra",
         "postgresql://anna@/palestra?host=/tmp/vibrana"},
        {"postgres://anna:Segreta9@server:porta/vibrana", "postgresql://anna@server:porta/vibrana"},
        {"host=server port=5433 dbname=vibrana password = 'se greta11' user=anna",
         "postgresql://anna@server:5433/vibrana"},
        {"hostaddr=127.0.0.1 port=5433 dbname=vibrana password=segreta5",
         "postgresql://127.0.0.1:5433/vibrana"},
        {"vibrana", "postgresql:///vibrana"},
        // What libpq cannot read is not shown at all.
        {"host=server dbname=vibrana PASSWORD=segreta10", "(indirizzo non valido)"},
        {"host=server password=se greta13", "(indirizzo non valido)"},
        {"postgresql://anna:se%ZZgreta12@server/vibrana", "(indirizzo non valido)"},
        {"postgresql://anna:segreta4@server/vibrana?sslmode", "(indirizzo non valido)"},
        {"", "(indirizzo non valido)"},
        // Mistyped: libpq would take the whole text, password and all, for a database name.
        {"POSTGRESQL://utente:segreta@127.0.0.1:5432/vib", "(indirizzo non valido)"},
        {"postgres:/utente:segreta@127.0.0.1:5432/vib", "(indirizzo non valido)"},
        {"utente:segreta@127.0.0.1:5432/vib", "(indirizzo non valido)"},
        {" postgresql://utente:%73egreta@127.0.0.1:5432/vib", "(indirizzo non valido)"},
        {"POSTGRESQL://utente:segreta@127.0.0.1/vib?sslmode=require", "(indirizzo non valido)"},
        // A second address as the database is not expanded again by libpq.
        {"host=127.0.0.1 dbname=postgresql://utente:segreta@127.0.0.1/vib", "(indirizzo non valido)"},
        {"non è un indirizzo", "(indirizzo non valido)"},
    };
    for (const auto& c : casi) {
        const QString visibile = indirizzoVisibile(QString::fromUtf8(c.indirizzo));
        EXPECT_EQ(visibile.toStdString(), c.visibile) << c.indirizzo;
        EXPECT_FALSE(visibile.contains(QLatin1String("greta"))) << c.indirizzo;
    }
}

// What libpq says goes to the log: the address in it is the shown one, the password in any spelling
// "***".
TEST(IndirizzoVisibile, ITestiDiLibpqNonMostranoLaPassword) {
    struct {
        const char* testo;
        const char* indirizzo;
        const char* visibile;
    } casi[] = {
        {"database \"POSTGRESQL://utente:segreta@127.0.0.1:5432/vib\" does not exist",
         "POSTGRESQL://utente:segreta@127.0.0.1:5432/vib",
         "database \"(indirizzo non valido)\" does not exist"},
        {"database \" postgresql://utente:%73egreta@h/vib\" does not exist",
         " postgresql://utente:%73egreta@h/vib", "database \"(indirizzo non valido)\" does not exist"},
        {"missing \"=\" after \"%73egreta@h/vib\"", " postgresql://utente:%73egreta@h/vib",
         "missing \"=\" after \"***@h/vib\""},
        {"after \"utente:segreta@h\"", "postgres:/utente:segreta@h/vib", "after \"utente:***@h\""},
        {"role segreta", "postgresql://utente:%73egreta@h/vib", "role ***"},
        {"near 'se greta11' and se greta11", "host=h password = 'se greta11'", "near *** and ***"},
        {"option password=%73egreta", "postgresql://h/vib?password=%73egreta", "option password=***"},
        // A bare database name is only a name.
        {"database \"vibrana\" does not exist", "vibrana", "database \"vibrana\" does not exist"},
    };
    for (const auto& c : casi) {
        const QString visibile =
            testoLibpqVisibile(QString::fromUtf8(c.testo), QString::fromUtf8(c.indirizzo));
        EXPECT_EQ(visibile.toStdString(), c.visibile) << c.indirizzo;
        EXPECT_FALSE(visibile.contains(QLatin1String("greta"))) << c.indirizzo;
    }
}

TEST_F(Server, LaPasswordNonCompareNelTitoloNeSullaConsole) {
    if (!QFile::exists(programmaArchivio()))
        GTEST_FAIL() << "manca " << programmaArchivio().toStdString();
    const QString originale = indirizzoServer();
    const QUrl base(originale);
    const QString socket = QUrlQuery(base).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    const QString database = base.path().mid(1);
    const QString host = QString::fromLatin1(QUrl::toPercentEncoding(socket));
    // The test server trusts its socket: a password is accepted and ignored. Each holds "greta".
    struct Caso {
        QString indirizzo;
        QString atteso; // in the title and the console, or the reason it is refused
    } casi[] = {
        {QStringLiteral("postgresql://vibrana:Segreta7@%1/%2").arg(host, database),
         QStringLiteral("postgresql://vibrana@/%2?host=%1").arg(socket, database)},
        {QStringLiteral("postgresql:///%2?host=%1&user=vibrana&password=Segreta8").arg(socket, database),
         QStringLiteral("postgresql://vibrana@/%2?host=%1").arg(socket, database)},
        {QStringLiteral("postgresql://vibrana:Segreta9@") + QStringLiteral("%2Ftmp%2Fnessun-server-qui,") +
             host + QLatin1Char('/') + database,
         QStringLiteral("postgresql://vibrana@/%2?host=/tmp/nessun-server-qui,%1").arg(socket, database)},
        {QStringLiteral("host=%1 dbname=%2 user=vibrana password = 'se greta11'").arg(socket, database),
         QStringLiteral("postgresql://vibrana@/%2?host=%1").arg(socket, database)},
        {QStringLiteral("host=%1 dbname=%2 user=vibrana PASSWORD=segreta10").arg(socket, database),
         testoIndirizzoNonValido()},
        {QStringLiteral("postgresql://vibrana:se%ZZgreta12@%1/%2").arg(host, database),
         testoIndirizzoNonValido()},
        {QStringLiteral("postgresql://vibrana:Segreta13@127.0.0.1:1,127.0.0.1:2/%1").arg(database),
         QStringLiteral("non è raggiungibile")},
        // Mistyped: libpq would take the whole text for a database name and the server would quote it.
        {QStringLiteral("POSTGRESQL://vibrana:segreta14@%1/%2").arg(host, database),
         testoIndirizzoNonValido()},
        {QStringLiteral("postgres:/vibrana:segreta15@%1/%2").arg(host, database), testoIndirizzoNonValido()},
        {QStringLiteral("vibrana:segreta16@%1/%2").arg(host, database), testoIndirizzoNonValido()},
        {QStringLiteral(" postgresql://vibrana:%73egreta17@%1/%2").arg(host, database),
         testoIndirizzoNonValido()},
        {QStringLiteral("non è un indirizzo"), testoIndirizzoNonValido()},
    };
    // A text libpq takes for a database name goes to the test server, which would name it back.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PGHOST"), socket);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        const bool raggiungibile = c.atteso.startsWith(QLatin1String("postgresql://"));
        svuotaLog();
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(programmaArchivio(), {QStringLiteral("server"), QStringLiteral("verifica"), c.indirizzo});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), raggiungibile ? 0 : 1) << uscita.toStdString();
        EXPECT_TRUE(uscita.contains(c.atteso)) << uscita.toStdString();
        EXPECT_FALSE(uscita.contains(QLatin1String("greta"))) << uscita.toStdString();
        const QString log = righeLog().join(QLatin1Char('\n'));
        EXPECT_FALSE(log.contains(QLatin1String("greta"))) << log.toStdString();

        qputenv("VIBRANA_SERVER", c.indirizzo.toUtf8());
        chiudiConnessioneServer();
        if (raggiungibile) {
            Principale& finestra = principale();
            EXPECT_EQ(finestra.windowTitle().toStdString(),
                      (QStringLiteral(" Arvel - Registro condiviso su ") + c.atteso).toStdString());
            finestra.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            try {
                controllaArchivioServer(c.indirizzo);
                ADD_FAILURE() << "nessun errore";
            } catch (const Errore& e) {
                EXPECT_TRUE(e.descrizione().contains(c.atteso)) << e.descrizione().toStdString();
                EXPECT_FALSE(e.descrizione().contains(QLatin1String("greta")))
                    << e.descrizione().toStdString();
            }
        }
        EXPECT_FALSE(righeLog().join(QLatin1Char('\n')).contains(QLatin1String("greta")));
    }
    qputenv("VIBRANA_SERVER", originale.toUtf8());
}

// ---- The maintenance commands ----------------------------------------------------------------

TEST_F(Server, IComandiDelServerRispondonoConIlCodiceGiusto) {
    if (!QFile::exists(programmaArchivio()))
        GTEST_FAIL() << "manca " << programmaArchivio().toStdString();
    DatabaseVuoto nuovo(QStringLiteral("comandi"));
    DatabaseVuoto vuoto(QStringLiteral("comandi_vuoto"));
    struct Caso {
        QStringList argomenti;
        int codice;
        QString testo; // in the output or the error
    } casi[] = {
        {{QStringLiteral("crea"), nuovo.indirizzo()}, 0, QStringLiteral("Archivio creato")},
        {{QStringLiteral("crea"), nuovo.indirizzo()}, 1, QStringLiteral("esiste già")},
        {{QStringLiteral("verifica"), nuovo.indirizzo()}, 0, QStringLiteral("è integro")},
        {{QStringLiteral("verifica"), vuoto.indirizzo()}, 1, QStringLiteral("manca la tabella utenti")},
        {{QStringLiteral("migra"), percorsoArchivio(), nuovo.indirizzo()},
         1,
         QStringLiteral("contiene già dei dati")},
        {{QStringLiteral("migra"), percorsoArchivio(), vuoto.indirizzo()}, 0, QStringLiteral("utenti: 0")},
        {{QStringLiteral("migra"), cartella() + QStringLiteral("/manca.ps"), vuoto.indirizzo()},
         1,
         QStringLiteral("non esiste")},
        {{QStringLiteral("verifica"), QStringLiteral("postgresql:///x?host=/tmp/nessun-server-qui")},
         1,
         QStringLiteral("non è raggiungibile")},
        {{QStringLiteral("verifica")}, 2, QStringLiteral("Uso")},
    };
    for (const Caso& c : casi) {
        QProcess p;
        p.start(programmaArchivio(), QStringList{QStringLiteral("server")} + c.argomenti);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.codice) << c.argomenti.join(QLatin1Char(' ')).toStdString() << "\n"
                                          << uscita.toStdString();
        EXPECT_TRUE(uscita.contains(c.testo)) << uscita.toStdString();
    }
    // The created register holds the delivered catalogue, and nothing else.
    const QString consegnato = cartella() + QStringLiteral("/consegnato.ps");
    creaArchivio(cartellaSql(), consegnato);
    auto file = ConnessioneFile::apri(consegnato);
    auto server = ConnessioneServer::apri(nuovo.indirizzo());
    ASSERT_FALSE(righe(*file, QStringLiteral("figure")).isEmpty());
    for (const QString& t : tabelleRichieste())
        EXPECT_EQ(righe(*server, t).join(QLatin1Char('\n')).toStdString(),
                  righe(*file, t).join(QLatin1Char('\n')).toStdString())
            << t.toStdString();
}

} // namespace
