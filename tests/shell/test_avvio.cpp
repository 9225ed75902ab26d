#include "base/Errore.h"
#include "base/Orologio.h"
#include "base/variabiliGlobali.h"
#include "comune/ArchivioDiProva.h"
#include "data/ConnessioneFile.h"
#include "data/ConnessioneServer.h"
#include "data/db.h"
#include "editor/ImmaginiScheda.h"
#include "editor/RegistraEditor.h"
#include "editor/mdiScheda.h"
#include "pictures/AlberoImmagini.h"
#include "pictures/SchedaSelezioneFIGURE.h"
#include "records/Figure.h"
#include "shell/AvanzamentoBarra.h"
#include "shell/Finestre.h"
#include "shell/ModuloBase.h"
#include "shell/MonitorResolution.h"
#include "shell/Principale.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SchermoFisso : public Schermo {
public:
    ModoSchermo leggi() override { return {1280, 1024, 24}; }
    bool imposta(const ModoSchermo&) override { return false; }
};

class Avvio : public ArchivioDiProva {
protected:
    void SetUp() override {
        ArchivioDiProva::SetUp();
        salvato = finestre();
        installaSchermo(std::make_shared<SchermoFisso>());
        // The per-user settings go to the test's folder, never the developer's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           cartella() + QStringLiteral("/impostazioni"));
        // The pictures start-up reads, so that only the tests about missing ones miss any.
        immagine(QStringLiteral("images/FolderXP.JPG"), QSize(50, 50), Qt::green);
        immagine(QStringLiteral("images/LogoVibrana.JPG"), QSize(300, 200), Qt::white);
        immagine(QStringLiteral("images/LogoZDF.JPG"), QSize(80, 80), Qt::white);
    }
    void TearDown() override {
        if (mdiScheda* e = editorSchedaCaricato()) {
            mdiScheda::setPuoiChiudere(true);
            e->close();
        }
        scaricaEditorScheda();
        if (Principale* p = principaleCaricata())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scaricaImmaginiScheda();
        installaSchermo(nullptr);
        finestre() = salvato;
        ArchivioDiProva::TearDown();
    }
    // A picture file under the program folder.
    void immagine(const QString& relativo, QSize dimensione, QColor colore) {
        const QString file = cartella() + QLatin1Char('/') + relativo;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage i(dimensione, QImage::Format_RGB32);
        i.fill(colore);
        ASSERT_TRUE(i.save(file, "JPG", 95));
    }
    void figura(int id, const QString& percorso) {
        eseguiDiretto(
            QStringLiteral(
                "INSERT INTO figure (id_fig, numero, ID_MAC, figura) VALUES (%1, %1, 'VIBRANA', '%2')")
                .arg(id)
                .arg(percorso));
    }
    static QList<QWidget*> finestreVisibili() {
        QList<QWidget*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                v << w;
        return v;
    }

    RegistroFinestre salvato;
};

bool colorePieno(const QColor& c, QColor atteso) {
    return qAbs(c.red() - atteso.red()) < 24 && qAbs(c.green() - atteso.green()) < 24 &&
           qAbs(c.blue() - atteso.blue()) < 24 && c.alpha() == 255;
}

TEST_F(Avvio, RigheDelLogInOrdine) {
    ASSERT_TRUE(Main());
    const QStringList righe = righeLog();
    ASSERT_GE(righe.size(), 3);
    EXPECT_EQ(righe.first(), QStringLiteral("Application START"));
    EXPECT_EQ(righe.last(), QStringLiteral("Application END"));
    EXPECT_EQ(righe.count(QStringLiteral("Risoluzione 1280x1024")), 1);
    // Between them only the resolution check and the database operations of start-up.
    for (const QString& r : righe.mid(1, righe.size() - 2))
        EXPECT_TRUE(r.startsWith(QStringLiteral("Risoluzione ")) ||
                    r.startsWith(QStringLiteral("Execute - ")) || r.startsWith(QStringLiteral("DLOOKUP - ")))
            << r.toStdString();
    // "Application END" is written while the main window is on screen.
    ASSERT_NE(principaleCaricata(), nullptr);
    EXPECT_TRUE(principaleCaricata()->isVisible());
    EXPECT_EQ(db().Load_Param(QStringLiteral("CAMBIO_RISOLUZIONE")), QStringLiteral("1"));
    EXPECT_FALSE(inChiusura);
    EXPECT_TRUE(messaggi().mostrati.empty());
}

TEST_F(Avvio, SoloLaFinestraPrincipaleRestaAVideo) {
    ASSERT_TRUE(Main());
    const QList<QWidget*> visibili = finestreVisibili();
    ASSERT_EQ(visibili.size(), 1);
    EXPECT_EQ(visibili.first(), principaleCaricata());
    EXPECT_TRUE(principaleCaricata()->windowState() & Qt::WindowMaximized);
    // No splash left behind, loaded or not, and no stand-in for the card editor.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmSplash*>(w), nullptr);
    EXPECT_NE(immaginiScheda(), nullptr);
    EXPECT_EQ(QSettings(QStringLiteral("Vibrana"), QStringLiteral("Vibrana"))
                  .value(QStringLiteral("Path"))
                  .toString(),
              cartella());
    EXPECT_TRUE(QFileInfo::exists(cartella() + QStringLiteral("/impostazioni/Vibrana/Vibrana.conf")));
}

TEST_F(Avvio, ChiuderLaFinestraPrincipaleTerminaIlProgramma) {
    ASSERT_TRUE(Main());
    ASSERT_NE(immaginiScheda(), nullptr);
    // The event loop runs as in the program; closing the main window must end it.
    QTimer::singleShot(0, [] { principaleCaricata()->close(); });
    bool scaduto = false;
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        scaduto = true;
        QApplication::exit(1);
    });
    guardia.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(scaduto);
    EXPECT_TRUE(inChiusura);
    EXPECT_EQ(immaginiScheda(), nullptr); // the card editor's lists are unloaded with it
    EXPECT_TRUE(finestreVisibili().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principaleCaricata(), nullptr);
}

TEST_F(Avvio, ListeDelleImmaginiDellEditor) {
    immagine(QStringLiteral("images/FolderXP.JPG"), QSize(50, 50), Qt::green);
    immagine(QStringLiteral("images/esercizi/larga.jpg"), QSize(300, 150), Qt::red);
    immagine(QStringLiteral("images/esercizi/ALTA.JPG"), QSize(60, 120), Qt::blue);
    figura(1, QStringLiteral("images\\esercizi\\larga.jpg"));
    figura(2, QStringLiteral("images\\esercizi\\alta.jpg")); // found without regard to letter case
    figura(3, QStringLiteral("images\\esercizi\\manca.jpg"));
    eseguiDiretto(
        QStringLiteral("INSERT INTO figure_muscoli (id_fig, id_muscolo) VALUES (1, 'PET'), (2, 'PET'), "
                       "(3, 'PET')"));
    messaggi().rispondi(Risposta::OK); // the notice of the missing picture
    ASSERT_TRUE(Main());
    const ImmaginiScheda* lista = immaginiScheda();
    ASSERT_NE(lista, nullptr);
    // Start-up checks the pictures but decodes none: the lists wait for the editor, which is not built.
    EXPECT_EQ(editorSchedaCaricato(), nullptr);
    EXPECT_FALSE(lista->complete());
    EXPECT_EQ(lista->ImageList1.conta(), 0);
    EXPECT_EQ(lista->ImageList2.conta(), 0);
    // The missing one is told at start-up all the same.
    ASSERT_EQ(messaggi().mostrati.size(), 1u);

    // The first opening of the editor fills them, the picture selection showing every figure in order.
    // The body map it shows comes from the delivered pictures (the fixture's own are kept).
    copiaImmaginiConsegnate();
    idUtenteSelezionato = 0;
    idSchedaSelezionata = 0;
    idModelloSelezionato = 0;
    editorScheda().mostra();
    ASSERT_EQ(immaginiScheda(), lista);
    EXPECT_TRUE(lista->complete());
    SchedaSelezioneFIGURE* selezione = editorScheda().selezioneFigure();
    ASSERT_NE(selezione, nullptr);
    ASSERT_EQ(selezione->twImage()->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ::figura f;
        ASSERT_TRUE(f.carica(i + 1));
        const QTreeWidgetItem* nodo = selezione->twImage()->topLevelItem(i);
        EXPECT_EQ(nodo->data(0, Qt::UserRole).toString(), f.Figura());
        EXPECT_EQ(nodo->icon(0).pixmap(150, 150).toImage(), lista->ImageList2.immagine(f.Figura()).toImage());
    }

    ASSERT_EQ(lista->ImageList1.conta(), 1);
    const QImage cartellaImg = lista->ImageList1.immagine(QStringLiteral("Cartella")).toImage();
    EXPECT_EQ(cartellaImg.size(), QSize(25, 25));
    EXPECT_TRUE(colorePieno(cartellaImg.pixelColor(12, 12), Qt::green));

    ASSERT_EQ(lista->ImageList2.conta(), 3);
    for (int id = 1; id <= 3; ++id) {
        ::figura f;
        ASSERT_TRUE(f.carica(id));
        EXPECT_EQ(lista->ImageList2.indice(f.Figura()), id) << f.Figura().toStdString();
        EXPECT_EQ(lista->ImageList2.immagine(f.Figura()).size(), QSize(150, 150));
    }
    ::figura larga;
    larga.carica(1);
    const QImage l = lista->ImageList2.immagine(larga.Figura()).toImage();
    // 300 x 150 becomes 150 x 75, centred: proportions kept.
    EXPECT_EQ(l.pixelColor(75, 20).alpha(), 0);
    EXPECT_TRUE(colorePieno(l.pixelColor(75, 75), Qt::red));
    EXPECT_TRUE(colorePieno(l.pixelColor(3, 75), Qt::red));
    ::figura alta;
    alta.carica(2);
    const QImage a = lista->ImageList2.immagine(alta.Figura()).toImage();
    EXPECT_EQ(a.pixelColor(20, 75).alpha(), 0);
    EXPECT_TRUE(colorePieno(a.pixelColor(75, 3), Qt::blue));
    // A missing file still has its entry, so the program starts and the list stays complete.
    ::figura manca;
    manca.carica(3);
    EXPECT_FALSE(lista->ImageList2.immagine(manca.Figura()).isNull());
    // ... and the user was told, once.
    ASSERT_EQ(messaggi().mostrati.size(), 1u);
    EXPECT_TRUE(
        messaggi().mostrati[0].testo.startsWith(QStringLiteral("Non è stato possibile leggere 1 immagine:")));
    EXPECT_TRUE(righeLog().contains(QStringLiteral("Immagine non leggibile: ") + manca.Figura()));
}

// Records what the loading asks of the splash window.
class BarraRegistrata : public AvanzamentoBarra {
public:
    void barReset() override { chiamate << QStringLiteral("reset"); }
    void barSetMax(std::int16_t m) override { chiamate << QStringLiteral("max %1").arg(m); }
    void barStep() override { chiamate << QStringLiteral("step"); }
    QStringList chiamate;
};

TEST_F(Avvio, LaBarraAvanzaUnaVoltaPerFigura) {
    struct Caso {
        int figure;
        QStringList attese;
    };
    const Caso casi[] = {{0, {QStringLiteral("reset"), QStringLiteral("max 1")}},
                         {3,
                          {QStringLiteral("reset"), QStringLiteral("max 4"), QStringLiteral("step"),
                           QStringLiteral("step"), QStringLiteral("step")}}};
    for (const Caso& c : casi) {
        eseguiDiretto(QStringLiteral("DELETE FROM figure"));
        for (int i = 1; i <= c.figure; ++i)
            figura(i, QStringLiteral("images\\esercizi\\f%1.jpg").arg(i));
        BarraRegistrata barra;
        ImmaginiScheda lista;
        lista.caricaImmagini(&barra);
        EXPECT_EQ(barra.chiamate, c.attese) << c.figure << " figure";
        EXPECT_EQ(lista.ImageList2.conta(), c.figure);
    }
}

// The pictures are decoded one by one as they are asked for: each must still land under its own figure,
// in the catalogue's order, and the catalogue costs one query however many figures it has.
TEST_F(Avvio, OgniFiguraHaLaSuaImmagineInOrdine) {
    immagine(QStringLiteral("images/FolderXP.JPG"), QSize(50, 50), Qt::green);
    for (int figure : {1, 24}) {
        SCOPED_TRACE(figure);
        eseguiDiretto(QStringLiteral("DELETE FROM figure"));
        QList<QColor> colori;
        for (int i = 1; i <= figure; ++i) {
            colori << QColor::fromHsv((i * 47) % 360, 255, 220);
            immagine(QStringLiteral("images/esercizi/c%1.jpg").arg(i), QSize(40 + i * 10, 60), colori.last());
            figura(i, QStringLiteral("images\\esercizi\\c%1.jpg").arg(i));
        }
        ImmaginiScheda lista;
        const long long prima = Connessione::istruzioniInviate();
        lista.caricaImmagini(nullptr);
        EXPECT_LE(Connessione::istruzioniInviate() - prima, 1);
        ASSERT_EQ(lista.ImageList2.conta(), figure);
        // Each picture is decoded when it is first asked for, the others are left alone.
        for (int i = 1; i <= figure; ++i)
            EXPECT_FALSE(lista.ImageList2.letta(i)) << i;
        lista.ImageList2.immagine(figure);
        for (int i = 1; i <= figure; ++i)
            EXPECT_EQ(lista.ImageList2.letta(i), i == figure) << i;
        for (int i = 1; i <= figure; ++i) {
            ::figura f;
            f.setFigura(QStringLiteral("images\\esercizi\\c%1.jpg").arg(i));
            const QString chiave = f.Figura();
            EXPECT_EQ(lista.ImageList2.indice(chiave), i);
            const QImage img = lista.ImageList2.immagine(chiave).toImage();
            EXPECT_TRUE(colorePieno(img.pixelColor(75, 75), colori[i - 1])) << i;
        }
    }
}

TEST_F(Avvio, ErroreDiAvvioMostraDescrizioneESorgente) {
    // A catalogue table that has lost its columns: the register still looks like this program's.
    eseguiDiretto(QStringLiteral("DROP VIEW vw_figure_muscoli; DROP TABLE figure_muscoli; DROP TABLE figure; "
                                 "CREATE TABLE figure (x INTEGER); CREATE TABLE figure_muscoli (y INTEGER); "
                                 "CREATE VIEW vw_figure_muscoli AS SELECT x FROM figure;"));
    QString atteso;
    try {
        db().getRs(QStringLiteral("SELECT ID_FIG, figura from figure"));
    } catch (const Errore& e) {
        atteso = e.descrizione() + e.sorgente();
    }
    ASSERT_FALSE(atteso.isEmpty());
    messaggi().mostrati.clear();
    EXPECT_FALSE(Main());
    ASSERT_EQ(messaggi().mostrati.size(), 1u);
    EXPECT_EQ(messaggi().mostrati[0].testo, atteso);
    EXPECT_EQ(messaggi().mostrati[0].pulsanti, Pulsanti::OK);
    EXPECT_EQ(messaggi().mostrati[0].titolo, QStringLiteral("Vibrana"));
    // Nothing stays on screen, so the program ends.
    EXPECT_TRUE(finestreVisibili().isEmpty());
    EXPECT_EQ(principaleCaricata(), nullptr);
    EXPECT_TRUE(righeLog().contains(QStringLiteral("Application START")));
    EXPECT_FALSE(righeLog().contains(QStringLiteral("Application END")));
}

TEST_F(Avvio, RegistroDelleFinestreProprie) {
    finestre() = RegistroFinestre{};
    ASSERT_TRUE(Main());
    EXPECT_TRUE(static_cast<bool>(finestre().frmAbout));
    EXPECT_TRUE(static_cast<bool>(finestre().caricaEditorScheda));
    EXPECT_TRUE(principaleCaricata()->mnuHelpAbout->isEnabled());
    EXPECT_FALSE(principaleCaricata()->mnuSchedeNuova->isEnabled());
}

TEST_F(Avvio, IlProgrammaComprendeLEditorCheLaShellNonNomina) {
    finestre() = RegistroFinestre{};
    registraFinestreProgramma();
    // The editor joins by itself: opening, loading and unloading it, and the main window's return.
    EXPECT_TRUE(static_cast<bool>(finestre().mdiSchedaMostra));
    EXPECT_TRUE(static_cast<bool>(finestre().caricaEditorScheda));
    EXPECT_TRUE(static_cast<bool>(finestre().scaricaEditorScheda));
    EXPECT_TRUE(static_cast<bool>(finestre().mostraPrincipale));
    bool elencato = false;
    for (const FinestraElencata& f : elencoFinestre())
        elencato = elencato || f.nome == QStringLiteral("mdiScheda");
    EXPECT_TRUE(elencato);
}

TEST_F(Avvio, UnArchivioDanneggiatoFermaLAvvioConUnSoloMessaggio) {
    struct Caso {
        const char* nome;
        QByteArray contenuto;
    };
    const Caso casi[] = {
        {"vuoto", QByteArray()},
        {"testo", QByteArray("Elenco atleti: Rossi, Bianchi\n")},
        {"byte a caso", QByteArray(4096, '\x5a')},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile f(percorsoArchivio());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenuto);
        f.close();
        svuotaLog();
        messaggi().mostrati.clear();
        EXPECT_FALSE(Main());
        ASSERT_EQ(messaggi().mostrati.size(), 1u);
        EXPECT_EQ(messaggi().mostrati[0].testo, testoArchivioDanneggiato(percorsoArchivio()));
        EXPECT_TRUE(finestreVisibili().isEmpty());
        EXPECT_EQ(righeLog(), (QStringList{QStringLiteral("Application START"),
                                           QStringLiteral("Avvio interrotto: ") +
                                               testoArchivioDanneggiato(percorsoArchivio())
                                                   .replace(QLatin1Char('\n'), QLatin1Char(' '))}));
    }
}

TEST_F(Avvio, UnServerIrraggiungibileFermaLAvvioConUnSoloMessaggioSenzaPassword) {
    // Every password holds "greta"; none may reach the message or the log.
    struct Caso {
        const char* indirizzo;
        QString inizio; // how the message begins
    } casi[] = {
        {"postgresql://anna:segreta@/vibrana?host=/tmp/nessun-server-qui",
         QStringLiteral(
             "Il server dell'archivio postgresql://anna@/vibrana?host=/tmp/nessun-server-qui non è "
             "raggiungibile.")},
        {"postgresql://anna:Segreta7@%2Ftmp%2Fnessun-server-qui,%2Ftmp%2Fnessun-altro/vibp",
         QStringLiteral("Il server dell'archivio postgresql://anna@/vibp?host=/tmp/nessun-server-qui,/tmp/"
                        "nessun-altro non è raggiungibile.")},
        {"postgresql://anna:Segreta8@127.0.0.1:1/vibp",
         QStringLiteral("Il server dell'archivio postgresql://anna@127.0.0.1:1/vibp non è raggiungibile.")},
        {"host=/tmp/nessun-server-qui dbname=vibp password = 'se greta11'",
         QStringLiteral("Il server dell'archivio postgresql:///vibp?host=/tmp/nessun-server-qui non è "
                        "raggiungibile.")},
        {"postgresql://anna:Segreta9@%2Ftmp%2Fnessun-server-qui:porta/vibp",
         QStringLiteral(
             "L'indirizzo del server dell'archivio non è valido: postgresql://anna@/vibp?host=/tmp/"
             "nessun-server-qui&port=porta")},
        {"host=/tmp/nessun-server-qui PASSWORD=segreta10", testoIndirizzoNonValido()},
        {"postgresql://anna:se%ZZgreta12@%2Ftmp%2Fnessun-server-qui/vibp", testoIndirizzoNonValido()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indirizzo);
        svuotaLog();
        messaggi().mostrati.clear();
        qputenv("VIBRANA_SERVER", c.indirizzo);
        const bool avviato = Main();
        qunsetenv("VIBRANA_SERVER");
        EXPECT_FALSE(avviato);
        EXPECT_TRUE(finestreVisibili().isEmpty());
        ASSERT_EQ(messaggi().mostrati.size(), 1u);
        const QString testo = messaggi().mostrati[0].testo;
        EXPECT_TRUE(testo.startsWith(c.inizio)) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QLatin1String("greta"))) << testo.toStdString();
        // The log says why the program stopped, in the same words.
        const QStringList log = righeLog();
        EXPECT_EQ(log.value(0), QStringLiteral("Application START"));
        EXPECT_EQ(log.last().toStdString(), (QStringLiteral("Avvio interrotto: ") +
                                             QString(testo).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                                                .toStdString());
        EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QLatin1String("greta")))
            << log.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Avvio, SenzaArchivioRispondereNoChiudeSenzaToccareNulla) {
    QFile::remove(percorsoArchivio());
    const QStringList prima = QDir(cartella()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    messaggi().rispondi(Risposta::No);
    EXPECT_FALSE(Main());
    ASSERT_EQ(messaggi().mostrati.size(), 1u);
    EXPECT_EQ(messaggi().mostrati[0].pulsanti, Pulsanti::SiNo);
    EXPECT_TRUE(messaggi().mostrati[0].testo.startsWith(
        QStringLiteral("Nella cartella %1 non c'è l'archivio splash.ps.").arg(cartella())));
    EXPECT_TRUE(finestreVisibili().isEmpty());
    EXPECT_EQ(QDir(cartella()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    EXPECT_FALSE(QFile::exists(percorsoArchivio()));
}

TEST_F(Avvio, ImmaginiIllegibiliUnAvvisoEUnaRigaDiLogCiascuna) {
    struct Caso {
        const char* nome;
        std::function<void()> guasta;
        int nonLette;
        bool senzaCartella;
        const char* frase; // what the notice says of the pictures, singular or plural
    };
    const Caso casi[] = {
        {"logo rovinato",
         [this] {
             QFile f(cartella() + QStringLiteral("/images/LogoZDF.JPG"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("non è una foto");
         },
         1, false, "leggere 1 immagine: al suo posto compare un simbolo. Il percorso è scritto nel file"},
        {"figure mancanti",
         [this] {
             figura(1, QStringLiteral("images\\esercizi\\uno.jpg"));
             figura(2, QStringLiteral("images\\esercizi\\due.jpg"));
         },
         2, false, "leggere 2 immagini: al loro posto compare un simbolo. I percorsi sono elencati nel file"},
        {"nessuna cartella delle immagini",
         [this] { QDir(cartella() + QStringLiteral("/images")).removeRecursively(); }, 3, true,
         "leggere 3 immagini: al loro posto compare un simbolo. I percorsi sono elencati nel file"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.guasta();
        svuotaLog();
        messaggi().mostrati.clear();
        messaggi().rispondi(Risposta::OK);
        ASSERT_TRUE(Main());
        // Start-up went on.
        ASSERT_NE(principaleCaricata(), nullptr);
        EXPECT_TRUE(principaleCaricata()->isVisible());
        ASSERT_EQ(messaggi().mostrati.size(), 1u);
        const auto& m = messaggi().mostrati[0];
        EXPECT_EQ(m.tipo, TipoMessaggio::Avviso);
        EXPECT_TRUE(
            m.testo.contains(QStringLiteral("Non è stato possibile leggere %1 immagin").arg(c.nonLette)))
            << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(c.frase))) << m.testo.toStdString();
        EXPECT_EQ(m.testo.contains(QStringLiteral("Manca la cartella delle immagini")), c.senzaCartella);
        const QStringList log = righeLog();
        EXPECT_EQ(log.filter(QStringLiteral("Immagine non leggibile: ") + cartella()).size(), c.nonLette)
            << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("Cartella delle immagini non trovata: ") + cartella() +
                               QStringLiteral("/images")),
                  c.senzaCartella);
        EXPECT_EQ(log.last(), QStringLiteral("Application END"));
        principaleCaricata()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scaricaImmaginiScheda();
        // Each case on its own: the pictures of the fixture again, no figures.
        eseguiDiretto(QStringLiteral("DELETE FROM figure"));
        immagine(QStringLiteral("images/FolderXP.JPG"), QSize(50, 50), Qt::green);
        immagine(QStringLiteral("images/LogoVibrana.JPG"), QSize(300, 200), Qt::white);
        immagine(QStringLiteral("images/LogoZDF.JPG"), QSize(80, 80), Qt::white);
    }
}

// The copy of the register at start-up: made when due, and a failure never stops the start.
TEST_F(Avvio, CopiaDellArchivioAllAvvio) {
    const QString backup = cartella() + QStringLiteral("/backup");
    const auto chiudi = [] {
        principaleCaricata()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scaricaImmaginiScheda();
    };
    const auto copie = [&] { return QDir(backup).entryList(QDir::Files); };

    ASSERT_TRUE(Main());
    // On a shared register the copies are the server's.
    const QStringList attese =
        suServer() ? QStringList{} : QStringList{QStringLiteral("splash-2026-12-10_100000.ps")};
    EXPECT_EQ(copie(), attese);
    chiudi();
    impostaOrologio(QDateTime(QDate(2026, 12, 10), QTime(18, 0)));
    ASSERT_TRUE(Main());
    EXPECT_EQ(copie(), attese);
    EXPECT_TRUE(messaggi().mostrati.empty());
    chiudi();
    if (suServer())
        return;

    // A file where the folder should be: the copy fails twice, the start goes on, one notice.
    ASSERT_TRUE(QDir(backup).removeRecursively());
    {
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int avvio = 0; avvio < 2; ++avvio) {
        ASSERT_TRUE(Main());
        ASSERT_NE(principaleCaricata(), nullptr);
        EXPECT_TRUE(principaleCaricata()->isVisible());
        EXPECT_EQ(righeLog().last(), QStringLiteral("Application END"));
        chiudi();
    }
    ASSERT_EQ(messaggi().mostrati.size(), 1u);
    EXPECT_EQ(messaggi().mostrati[0].tipo, TipoMessaggio::Avviso);
    EXPECT_TRUE(messaggi().mostrati[0].testo.startsWith(
        QStringLiteral("La copia automatica dell'archivio non è riuscita")));
    EXPECT_EQ(righeLog().filter(QStringLiteral("Copia automatica non riuscita: ")).size(), 2);
}

// A damaged register with a sound copy beside it: start-up offers the copy; accepted, the register is
// back with every athlete and the damaged file is kept; declined, the start stops and nothing moves.
TEST_F(Avvio, UnArchivioDanneggiatoConUnaCopiaLaPuoRipristinare) {
    if (suServer())
        GTEST_SKIP() << "un archivio condiviso non ha copie accanto";
    eseguiDiretto(QStringLiteral(
        "INSERT INTO utenti (nome, cognome) VALUES ('Lucia', 'D`Amico'), ('Marco', 'Bianchi')"));
    const qlonglong atleti = contaDiretto(QStringLiteral("SELECT count(*) FROM utenti"));
    ASSERT_TRUE(Main()); // makes the day's copy
    principaleCaricata()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scaricaImmaginiScheda();

    const auto danneggia = [&] {
        QFile f(percorsoArchivio());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, '\x5a'));
    };
    danneggia();
    const QString backup = cartella() + QStringLiteral("/backup");
    const QStringList primaDelRipristino = QDir(backup).entryList(QDir::Files);

    messaggi().mostrati.clear();
    messaggi().rispondi(Risposta::No);
    EXPECT_FALSE(Main());
    ASSERT_EQ(messaggi().mostrati.size(), 1u);
    EXPECT_TRUE(messaggi().mostrati[0].testo.startsWith(testoArchivioDanneggiato(percorsoArchivio())));
    EXPECT_TRUE(messaggi().mostrati[0].testo.contains(QStringLiteral("(%1 atleti, 0 schede)").arg(atleti)));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), primaDelRipristino);
    EXPECT_TRUE(finestreVisibili().isEmpty());

    messaggi().mostrati.clear();
    messaggi().rispondi(Risposta::Si);
    messaggi().rispondi(Risposta::OK);
    ASSERT_TRUE(Main());
    ASSERT_EQ(messaggi().mostrati.size(), 2u);
    EXPECT_TRUE(messaggi().mostrati[1].testo.startsWith(QStringLiteral("Copia ripristinata.")));
    EXPECT_EQ(contaDiretto(QStringLiteral("SELECT count(*) FROM utenti")), atleti);
    EXPECT_EQ(QDir(backup).entryList({QStringLiteral("*prima-del-ripristino*")}, QDir::Files).size(), 1);
}

} // namespace
