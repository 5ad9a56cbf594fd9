#include "Device.h"

#include "Answer.h"
#include "Command.h"
#include "DeviceMemory.h"
#include "NetworkConfig.h"
#include "Platform.h"
#include "Settings.h"

#include <map>

namespace kovrex::sat {

namespace {

Device *createDevice(const std::string &folder)
{
    return new Device(folder);
}

// Every command reaches the tax authority when it is in reach: what waited to be transmitted is sent.
void markTransmissions(Command &cmd)
{
    if (cmd.settings.sefazUnreachable() || !cmd.record.activated)
        return;
    cmd.memory.markTransmitted();
    cmd.memory.setLastContact(cmd.time.stamp());
    cmd.record.lastContact = cmd.time.stamp();
}

} // namespace

Device::Device(std::string folder) : m_folder(std::move(folder)) {}

Device::~Device() = default;

namespace {

// The default state folder: beside the library when that folder can be written, else the user's.
struct DefaultFolder
{
    std::string path;
    std::string refused; // the folder beside the library, when it could not be written
};

DefaultFolder defaultFolder()
{
    const std::string beside = platform::libraryFolder() + "/sat-estado";
    if (platform::ensurePrivateFolder(beside) && platform::isWritableFolder(beside))
        return {beside, {}};
    if (const auto user = platform::userStateFolder())
        return {*user + "/sat-estado", beside};
    return {beside, {}};
}

const DefaultFolder &theDefaultFolder()
{
    static const DefaultFolder folder = defaultFolder();
    return folder;
}

std::mutex &devicesMutex()
{
    static auto *mutex = new std::mutex;
    return *mutex;
}

std::map<std::string, Device *> &devices()
{
    // Devices live as long as the process: no destructor may race a call at exit.
    static auto *map = new std::map<std::string, Device *>;
    return *map;
}

// At unload and at exit: the memories closed, their journals emptied into the databases.
struct CloseAtExit
{
    ~CloseAtExit() { Device::closeAll(); }
} closeAtExit;

} // namespace

std::string Device::currentFolder()
{
    if (const auto folder = platform::environment("KOVREX_SAT_ESTADO"))
        return *folder;
    return theDefaultFolder().path;
}

Device &Device::current()
{
    const std::string folder = currentFolder();
    std::lock_guard lock(devicesMutex());
    Device *&device = devices()[folder];
    if (device == nullptr)
        device = createDevice(folder);
    return *device;
}

void Device::closeAll()
{
    std::lock_guard lock(devicesMutex());
    for (auto &[folder, device] : devices()) {
        // A command still running (a call abandoned at exit) keeps its memory open.
        std::unique_lock deviceLock(device->m_mutex, std::try_to_lock);
        if (deviceLock.owns_lock())
            device->closeMemory();
    }
}

void Device::closeMemory()
{
    if (m_memory && m_memoryProcess != platform::processId()) {
        // Inherited through fork(): SQLite forbids using, or even closing, it here.
        m_memory->abandon();
        static_cast<void>(m_memory.release());
    }
    m_memory.reset();
}

DeviceMemory &Device::memory()
{
    const long pid = platform::processId();
    if (m_memory && m_memoryProcess != pid)
        closeMemory();
    bool deleted = false;
    if (m_memory && m_memory->database().hasMoved()) {
        // The folder (or its database) was deleted or replaced: what the device writes now must
        // go to the folder's path, as a new device, not into a file nobody can open again.
        closeMemory();
        m_secrets = DeviceSecrets();
        m_keys = DeviceKeys();
        deleted = true;
    }
    if (!m_memory) {
        // The memory holds the device's private key: readable by its owner only (SQLite gives
        // the journal files the database's permissions).
        platform::createPrivateFile(m_folder + "/sat.db");
        auto memory = std::make_unique<DeviceMemory>(m_folder + "/sat.db");
        initialise(*memory, deleted);
        m_memory = std::move(memory);
        m_memoryProcess = pid;
    }
    return *m_memory;
}

void Device::initialise(DeviceMemory &memory, bool previousDeleted)
{
    Transaction tx(memory.database());
    memory.createTables();
    if (!memory.hasRecord()) {
        // The memory keeps the emergency code's salted hash; the code itself is on the label.
        const std::string code = DeviceSecrets::labelEmergencyCode(m_folder);
        memory.createRecord(DeviceSecrets::hash(code), NetworkConfig::defaults().serialize(), DeviceTime::now(0));
        if (previousDeleted)
            memory.appendLog(DeviceTime::now(0), "info",
                             "a memória anterior (sat.db) foi apagada ou substituída enquanto a biblioteca estava "
                             "carregada: a pasta " +
                                 m_folder + " começa como um novo dispositivo");
        const DefaultFolder &fallback = theDefaultFolder();
        if (!fallback.refused.empty() && m_folder == fallback.path)
            memory.appendLog(DeviceTime::now(0), "info",
                             "estado em " + m_folder + ": a pasta " + fallback.refused + " não pode ser escrita");
    } else if (previousDeleted) {
        memory.appendLog(DeviceTime::now(0), "info",
                         "a memória aberta foi apagada ou substituída enquanto a biblioteca estava carregada: "
                         "reaberta em " +
                             m_folder);
    }
    tx.commit();
}

std::string Device::execute(DeviceFunction function, int session, const Body &body)
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return Answer::busy(function, session);
    if (!platform::ensurePrivateFolder(m_folder))
        return Answer::make(function, session, 99, "Pasta de estado não pode ser criada: " + m_folder);
    bool busy = false;
    const auto fileLock = platform::FileLock::tryLock(m_folder + "/sat.lock", busy);
    if (!fileLock)
        return busy ? Answer::busy(function, session) : Answer::unknownError(function, session);
    try {
        DeviceMemory &mem = memory();
        const Settings settings = Settings::load(mem.database());
        if (settings.stuckBusy())
            return Answer::busy(function, session);
        platform::sleepMilliseconds(settings.latencyMilliseconds(function));
        Transaction tx(mem.database());
        Command cmd{mem,          settings, function, session, DeviceTime::now(settings.clockOffsetSeconds()),
                    mem.record(), {},       false};
        markTransmissions(cmd);
        const std::string answer = body(cmd);
        if (function != DeviceFunction::ConsultarNumeroSessao)
            mem.storeLastSession(session, function, answer);
        if (cmd.fiscal)
            mem.storeFiscalSession(session, function, answer);
        const std::size_t cut = answer.find('|', answer.find('|') + 1);
        std::string line = std::string(functionName(function)) + " sessão " + Answer::sessionText(session) + ": " +
                           answer.substr(7, cut == std::string::npos ? 5 : cut - 7);
        if (!cmd.note.empty())
            line += " - " + cmd.note;
        mem.appendLog(cmd.time, "info", line);
        tx.commit();
        mem.database().checkpointWhenLarge();
        return answer;
    } catch (const std::exception &error) {
        try {
            DeviceMemory &mem = memory();
            Transaction tx(mem.database());
            mem.appendLog(DeviceTime::now(0), "erro",
                          std::string(functionName(function)) + " sessão " + Answer::sessionText(session) +
                              ": erro interno: " + error.what());
            tx.commit();
        } catch (...) {
        }
        return Answer::unknownError(function, session);
    } catch (...) {
        return Answer::unknownError(function, session);
    }
}

} // namespace kovrex::sat
