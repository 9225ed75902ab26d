#include "base/Errore.h"
#include "data/ConnessioneServer.h"
#include "data/LibreriaPq.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

bool libpqInMemoria() {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    return mappe.open(QIODevice::ReadOnly) && mappe.readAll().contains("/libpq.so");
}

// The client library comes in with the first server address, never before; without it the user gets
// the message that names the package, and installing it later is enough.
TEST(LibreriaPq, CaricataSoloAlPrimoServer) {
    ASSERT_FALSE(LibreriaPq::caricata());
    EXPECT_FALSE(libpqInMemoria());

    LibreriaPq::impostaFile(QStringLiteral("libpq-vibrana-inesistente.so.5"));
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        try {
            ConnessioneServer::apri(QStringLiteral("postgresql://utente:segreta@localhost:1/vibrana"));
            ADD_FAILURE() << "aperto senza libreria";
        } catch (const Errore& e) {
            EXPECT_EQ(e.numero(), NumeriErrore::ArchivioNonTrovato);
            EXPECT_TRUE(e.descrizione().contains(QStringLiteral("libreria del client PostgreSQL")))
                << e.descrizione().toStdString();
            EXPECT_TRUE(e.descrizione().contains(QStringLiteral("libpq5")));
            EXPECT_FALSE(e.descrizione().contains(QStringLiteral("segreta")));
        }
        EXPECT_FALSE(LibreriaPq::caricata());
    }
    EXPECT_FALSE(libpqInMemoria());

    // The library is there now: the address is read by libpq itself.
    LibreriaPq::impostaFile(QStringLiteral("libpq.so.5"));
    EXPECT_EQ(indirizzoVisibile(QStringLiteral("host=db1,db2 port=5433 dbname=vibrana user=mario")),
              QStringLiteral("postgresql://mario@db1:5433,db2:5433/vibrana"));
    EXPECT_TRUE(LibreriaPq::caricata());
    EXPECT_TRUE(libpqInMemoria());
    // A port nobody listens on: refused the way any unreachable server is, now that the library works.
    try {
        ConnessioneServer::apri(QStringLiteral("postgresql://mario@127.0.0.1:1/vibrana?connect_timeout=2"));
        ADD_FAILURE() << "aperto su una porta chiusa";
    } catch (const Errore& e) {
        EXPECT_FALSE(e.descrizione().contains(QStringLiteral("libreria"))) << e.descrizione().toStdString();
    }
}

} // namespace
