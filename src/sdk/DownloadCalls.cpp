// Directory items and their download into memory streams.
#include "sdk/CallScope.h"
#include "sdk/Streams.h"

#include <algorithm>
#include <cstring>

using namespace sdksim;

EdsError EdsGetDirectoryItemInfo(EdsDirectoryItemRef item, EdsDirectoryItemInfo* info)
{
    CallScope call("EdsGetDirectoryItemInfo", item);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* object = call.state.objects.Find(item, ObjectKind::DirectoryItem, error);
    if (!object)
        return call.Done(error);
    if (!info)
        return call.Done(kEdsErr_PointerInvalid);
    std::memset(info, 0, sizeof *info);
    if (object->picture) {
        info->size = object->picture->bytes.size();
        std::strncpy(info->szFileName, object->picture->name.c_str(), sizeof info->szFileName - 1);
        call.SetDetail(object->picture->name);
    }
    return call.Done(kEdsErr_OK);
}

EdsError EdsSetProgressCallback(EdsBaseRef ref, EdsProgressCallback callback, EdsProgressOption option, void* context)
{
    CallScope call("EdsSetProgressCallback", ref, {option});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* object = call.state.objects.Find(ref, error);
    if (!object)
        return call.Done(error);
    object->progress = callback;
    object->progressOption = option;
    object->progressContext = context;
    return call.Done(kEdsErr_OK);
}

EdsError EdsDownload(EdsDirectoryItemRef item, EdsUInt64 size, EdsStreamRef stream)
{
    CallScope call("EdsDownload", item, {int64_t(size)});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* file = call.state.objects.Find(item, ObjectKind::DirectoryItem, error);
    if (!file)
        return call.Done(error);
    __EdsObject* target = call.state.objects.Find(stream, ObjectKind::Stream, error);
    if (!target)
        return call.Done(error);
    if (!file->picture || !file->body)
        return call.Done(kEdsErr_FileNotFound);
    if (size > file->picture->bytes.size())
        return call.Done(kEdsErr_ParameterInvalid);
    std::shared_ptr<const PictureFile> picture = file->picture;
    BodyPtr body = file->body;

    // Copied in steps, reporting progress between them with the lock let go:
    // the receiver calls back into the SDK from its progress callback.
    const int steps = 4;
    uint64_t done = 0;
    for (int step = 0; step <= steps; ++step) {
        if (!body->attached || body->shutDown)
            return call.Done(kEdsErr_DeviceNotFound);
        target = call.state.objects.Find(stream, ObjectKind::Stream, error);
        if (!target)
            return call.Done(error);
        uint64_t until = size * uint64_t(step) / steps;
        if (until > done) {
            EdsError written = WriteToStream(*target, picture->bytes.data() + done, until - done);
            if (written != kEdsErr_OK)
                return call.Done(written);
            done = until;
        }
        if (step == steps / 2 && call.state.downloadsHeld) {
            ++call.state.downloadsWaiting;
            call.state.downloadLatch.notify_all();
            call.state.downloadLatch.wait(call.lock, [&] { return !call.state.downloadsHeld; });
            --call.state.downloadsWaiting;
            target = call.state.objects.Find(stream, ObjectKind::Stream, error);
            if (!target)
                return call.Done(error);
            if (!body->attached || body->shutDown)
                return call.Done(kEdsErr_DeviceNotFound);
        }
        EdsProgressCallback progress = target->progress;
        void* context = target->progressContext;
        bool report = progress && (target->progressOption == kEdsProgressOption_Periodically ||
                                   (target->progressOption == kEdsProgressOption_Done && step == steps));
        if (report) {
            EdsBool cancel = 0;
            call.lock.unlock();
            progress(EdsUInt32(step * 100 / steps), context, &cancel);
            call.lock.lock();
            if (cancel)
                return call.Done(kEdsErr_OK);
        }
    }
    return call.Done(kEdsErr_OK);
}

EdsError EdsDownloadComplete(EdsDirectoryItemRef item)
{
    CallScope call("EdsDownloadComplete", item);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* file = call.state.objects.Find(item, ObjectKind::DirectoryItem, error);
    if (!file)
        return call.Done(error);
    file->downloadCompleted = true;
    return call.Done(kEdsErr_OK);
}

EdsError EdsDownloadCancel(EdsDirectoryItemRef item)
{
    CallScope call("EdsDownloadCancel", item);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* file = call.state.objects.Find(item, ObjectKind::DirectoryItem, error);
    return call.Done(file ? EdsError(kEdsErr_OK) : error);
}
