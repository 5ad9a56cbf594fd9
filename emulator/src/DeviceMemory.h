#pragma once

#include "CancelEmitter.h"
#include "Database.h"
#include "DeviceFunction.h"
#include "DeviceRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kovrex::sat {

class DeviceTime;
struct EmittedDocument;

// The device's memory: one SQLite database holding the device record, the test authority, the
// emulator's settings, the emitted documents, the last sessions and the log. Every statement the
// device runs on it is one operation here; a command's operations share the transaction the
// command opens on database().
class DeviceMemory
{
public:
    // Opens the database at path, created when missing.
    explicit DeviceMemory(const std::string &path);

    Database &database() { return m_db; }
    // For a memory inherited through fork(): forget the connection without closing it.
    void abandon() { m_db.abandon(); }

    // The tables a new memory lacks.
    void createTables();

    // The device record.
    bool hasRecord();
    // The record of a new device, with the first line of its log.
    void createRecord(const std::string &emergencyHash, const std::string &network, const DeviceTime &now);
    DeviceRecord record();
    // Activation with a certificate of the test authority; a waiting ICP-Brasil request is dropped.
    void activate(std::string_view cnpj, int cUF, const std::string &codeHash, const std::string &keyPem,
                  const std::string &certificatePem, const std::string &lastContact);
    // A key waiting for its ICP-Brasil certificate, with the code and taxpayer it will activate.
    void awaitCertificate(PendingCertificate kind, const std::string &keyPem, const std::string &codeHash,
                          std::string_view cnpj, int cUF);
    // The waiting key, code and taxpayer become the device's, with this certificate.
    void installPendingCertificate(const std::string &certificatePem);
    void setCodeHash(const std::string &codeHash);
    void setState(OperationState state);
    void setNetwork(const std::string &network);
    void setLink(const std::string &softwareHouse, std::string_view signature);
    void setTestCount(std::int64_t tests);
    void setLastContact(const std::string &stamp);

    // The test authority's key and certificate (PEM), once created.
    std::optional<std::pair<std::string, std::string>> authority();
    void storeAuthority(const std::string &keyPem, const std::string &certificatePem);

    // Emitted documents, numbered from 1 in the order of emission.
    std::int64_t nextDocumentNumber();
    // Document `sequence`: a sale, or (cancelledSale set) the cancellation of the sale with that key.
    void recordDocument(std::int64_t sequence, const EmittedDocument &doc, std::int64_t epoch,
                        const std::string *cancelledSale, bool transmitted);
    std::optional<SaleRecord> lastSale();
    void markCancelled(const std::string &saleKey);
    // Every document still to transmit counts as transmitted.
    void markTransmitted();
    // The key and emission stamp of the last document.
    std::optional<std::pair<std::string, std::string>> lastDocument();
    // The emission moment (seconds since the epoch) and stamp of the last document.
    std::optional<std::pair<std::int64_t, std::string>> lastDocumentTime();
    std::int64_t documentBytes();
    // The first and last number of the documents still to transmit.
    std::optional<std::pair<std::int64_t, std::int64_t>> pendingNumbers();
    std::string documentKey(std::int64_t number);

    // A session's answer into the history, which keeps the last 1,000 sessions (and no more than
    // 32 MB of answers, the oldest going first); the answer of the last fiscal session (a sale or
    // cancellation).
    void storeLastSession(int session, DeviceFunction function, const std::string &answer);
    void storeFiscalSession(int session, DeviceFunction function, const std::string &answer);
    // The answer of the latest session numbered `session` the history keeps.
    std::optional<std::string> sessionAnswer(int session);
    std::optional<std::string> fiscalSessionAnswer();

    // One log line "AAAAMMDDhhmmss|SAT|level|message"; the oldest lines go beyond the lines kept.
    void appendLog(const DeviceTime &time, const char *level, std::string_view message);
    // Every log line, each ended by CR LF.
    std::string logText();

private:
    void storeSession(const char *kind, int session, DeviceFunction function, const std::string &answer);

    Database m_db;
};

} // namespace kovrex::sat
