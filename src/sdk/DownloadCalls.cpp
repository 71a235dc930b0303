// Directory items and their download into memory streams.
#include "sdk/CallScope.h"
#include "sdk/Streams.h"

#include <algorithm>
#include <cstring>

using namespace sdksim;

EdsError EdsGetDirectoryItemInfo(EdsDirectoryItemRef item, EdsDirectoryItemInfo* info)
{
    return RunObjectCall("EdsGetDirectoryItemInfo", item, ObjectKind::DirectoryItem, {},
                         [&](CallScope& call, __EdsObject& object) -> EdsError {
        if (!info)
            return kEdsErr_PointerInvalid;
        // Clearing the whole struct also supplies the ending zero that strncpy leaves out when a
        // name fills the space it is given. An item without a picture thus reports size 0 and an
        // empty name, and still succeeds.
        std::memset(info, 0, sizeof *info);
        if (object.picture) {
            info->size = object.picture->bytes.size();
            std::strncpy(info->szFileName, object.picture->name.c_str(), sizeof info->szFileName - 1);
            call.SetDetail(object.picture->name);
        }
        return kEdsErr_OK;
    });
}

EdsError EdsSetProgressCallback(EdsBaseRef ref, EdsProgressCallback callback, EdsProgressOption option, void* context)
{
    // No object kind is asked for, so the callback can be set on more than streams; EdsDownload
    // reads the one on its target stream. A null callback turns reporting off.
    return RunObjectCall("EdsSetProgressCallback", ref, {option}, [&](CallScope&, __EdsObject& object) -> EdsError {
        object.progress = callback;
        object.progressOption = option;
        object.progressContext = context;
        return kEdsErr_OK;
    });
}

EdsError EdsDownload(EdsDirectoryItemRef item, EdsUInt64 size, EdsStreamRef stream)
{
    return RunObjectCall("EdsDownload", item, ObjectKind::DirectoryItem, {int64_t(size)},
                         [&](CallScope& call, __EdsObject& file) -> EdsError {
        EdsError error;
        // The stream is checked before the file, so a bad stream reference decides the error when
        // both are wrong.
        __EdsObject* target = call.state.objects.Find(stream, ObjectKind::Stream, error);
        if (!target)
            return error;
        if (!file.picture || !file.body)
            return kEdsErr_FileNotFound;
        // Asking for less than the whole file is allowed and copies its first bytes; asking for
        // more would read past the end of the picture.
        if (size > file.picture->bytes.size())
            return kEdsErr_ParameterInvalid;
        // Own references to picture and body, because the item may be released while the lock is
        // let go below.
        std::shared_ptr<const PictureFile> picture = file.picture;
        BodyPtr body = file.body;
        // The body serves no live-view frame while a file leaves it.
        struct Running {
            Body& body;
            explicit Running(Body& b) : body(b) { ++body.downloadsRunning; }
            ~Running() { --body.downloadsRunning; }
        } running(*body);

        // Copied in steps, reporting progress between them with the lock let go:
        // the receiver calls back into the SDK from its progress callback.
        const int steps = 4;
        uint64_t done = 0;
        // Five passes: the first copies nothing and reports 0 percent. For 10 bytes the copy
        // reaches 0, 2, 5, 7 and 10, reported as 0, 25, 50, 75 and 100 percent.
        for (int step = 0; step <= steps; ++step) {
            // Looked at anew in each pass, as the body may have gone and the stream been released
            // during the last progress callback. The old target pointer must not be used after the
            // lock was let go.
            if (!body->attached || body->shutDown)
                return kEdsErr_DeviceNotFound;
            target = call.state.objects.Find(stream, ObjectKind::Stream, error);
            if (!target)
                return error;
            uint64_t until = size * uint64_t(step) / steps;
            // Tiny files have steps with nothing new: one byte is written only in the last pass.
            if (until > done) {
                EdsError written = WriteToStream(*target, picture->bytes.data() + done, until - done);
                if (written != kEdsErr_OK)
                    return written;
                done = until;
            }
            // At step 2 of 4 half the bytes are already in the stream. The wait lets the lock go,
            // so stream and body are checked again after it.
            if (step == steps / 2 && call.state.downloadsHeld) {
                ++call.state.downloadsWaiting;
                call.state.downloadLatch.notify_all();
                call.state.downloadLatch.wait(call.lock, [&] { return !call.state.downloadsHeld; });
                --call.state.downloadsWaiting;
                target = call.state.objects.Find(stream, ObjectKind::Stream, error);
                if (!target)
                    return error;
                if (!body->attached || body->shutDown)
                    return kEdsErr_DeviceNotFound;
            }
            // Copied while the lock is held, since the stream object may change or go once it is
            // let go.
            EdsProgressCallback progress = target->progress;
            void* context = target->progressContext;
            // With the option for the end only, the single report comes at step 4, when all bytes
            // are written.
            bool report = progress && (target->progressOption == kEdsProgressOption_Periodically ||
                                       (target->progressOption == kEdsProgressOption_Done && step == steps));
            if (report) {
                EdsBool cancel = 0;
                call.lock.unlock();
                progress(EdsUInt32(step * 100 / steps), context, &cancel);
                call.lock.lock();
                if (cancel)
                    return kEdsErr_OK;
            }
        }
        return kEdsErr_OK;
    });
}

EdsError EdsDownloadComplete(EdsDirectoryItemRef item)
{
    return RunObjectCall("EdsDownloadComplete", item, ObjectKind::DirectoryItem, {},
                         [](CallScope&, __EdsObject& file) -> EdsError {
        file.downloadCompleted = true;
        return kEdsErr_OK;
    });
}

EdsError EdsDownloadCancel(EdsDirectoryItemRef item)
{
    // Only the item reference is checked and the call recorded; the item itself is not changed.
    return RunObjectCall("EdsDownloadCancel", item, ObjectKind::DirectoryItem, {},
                         [](CallScope&, __EdsObject&) -> EdsError { return kEdsErr_OK; });
}
