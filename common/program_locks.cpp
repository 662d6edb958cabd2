/*
 * Settles whether this copy may work in a folder of albums, going by the state of a lock on it.
 * Both lock functions get their lock from lockOf; the quiet one only reads its state, while the
 * other hands it to mayGoOnWith, which may ask, take over and tell.
 */
#include "common/program_locks.h"

namespace pokoperi {

namespace {

const LockMessages albumFolderMessages{
    .title = u"開く"_qs,
    .heldHere = u"このフォルダのアルバムは、ほかのぽこぺりで開かれています。"_qs,
    .heldOn = u"このフォルダのアルバムは、コンピュータ「%1」のぽこぺりで開かれています。"
              u"そちらでアルバムを閉じてから、もう一度開いてください。"_qs,
    .markOf =
        u"このフォルダのアルバムは、コンピュータ「%1」のぽこぺりで開かれているという印があります。\n%2\n"
        u"そのコンピュータでぽこぺりが動いているときは「いいえ」を選び、そちらでアルバムを閉じてから"
        u"開いてください。動いていなければ、「はい」で開きます。"_qs,
};

std::shared_ptr<platform::ProgramLock> lockOf(const AppState& state, const AlbumFolder& folder)
{
    // Sharing the open album's lock keeps one object for the folder, so a takeover through either
    // pointer shows in both.
    if (state.albumFolderLock && state.albumFolderLock->isOf(folder.path()))
        return state.albumFolderLock;
    return std::make_shared<platform::ProgramLock>(folder.path(), AlbumFolder::lockFileName);
}

bool isHeldOrNone(const platform::ProgramLock& lock)
{
    using State = platform::ProgramLock::State;
    return lock.state() == State::Held || lock.state() == State::NoLockFile;
}

} // namespace

bool mayGoOnWith(platform::Services& services, platform::ProgramLock& lock, const LockMessages& messages)
{
    using State = platform::ProgramLock::State;
    if (lock.state() == State::OtherComputer &&
        services.messages.askYes(messages.markOf.arg(lock.computer(), lock.path()), messages.title))
        lock.takeOver();
    // The state is read afresh, as takeOver may have changed it.
    if (isHeldOrNone(lock))
        return true;
    // After a No the state is still OtherComputer, so false comes back without a second message.
    if (lock.state() == State::HeldByAnother)
        services.messages.tell(lock.computer().isEmpty() ? messages.heldHere
                                                         : messages.heldOn.arg(lock.computer()),
                               messages.title);
    return false;
}

std::shared_ptr<platform::ProgramLock> lockAlbumFolder(platform::Services& services, const AppState& state,
                                                       const AlbumFolder& folder)
{
    auto lock = lockOf(state, folder);
    if (!mayGoOnWith(services, *lock, albumFolderMessages))
        return nullptr;
    return lock;
}

std::shared_ptr<platform::ProgramLock> lockAlbumFolderQuietly(const AppState& state,
                                                              const AlbumFolder& folder)
{
    auto lock = lockOf(state, folder);
    // OtherComputer gives nothing here, since taking over needs the user's Yes.
    return isHeldOrNone(*lock) ? lock : nullptr;
}

} // namespace pokoperi
