#include "ai_xmldeletelater.h"

#include "ai_xmldom.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The thread deleting the last tree handed over; joined before the next one starts and at the program's end.
struct LaterDeletion {
    std::mutex lock;
    std::thread running;
    ~LaterDeletion() { wait(); }
    void wait() {
        std::lock_guard<std::mutex> hold(lock);
        if (running.joinable())
            running.join();
    }
};

LaterDeletion& laterDeletion() {
    static LaterDeletion deletion;
    return deletion;
}

} // namespace

void aiXmlDeleteLater(AIXmlDomTag* tree) {
    if (!tree)
        return;
    LaterDeletion& deletion = laterDeletion();
    std::lock_guard<std::mutex> hold(deletion.lock);
    // One tree at a time: the memory of the one before is back before a next large one goes.
    if (deletion.running.joinable())
        deletion.running.join();
    try {
        deletion.running = std::thread([tree] { delete tree; });
    } catch (const std::system_error&) {
        delete tree;
    }
}

void aiXmlDeleteLaterWait() {
    laterDeletion().wait();
}
