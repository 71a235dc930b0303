#include "image/ShrinkWorker.h"

#include "image/Histogram.h"

#include <algorithm>
#include <climits>

ShrinkWorker::ShrinkWorker(const BilinearShrink& shrink, unsigned char* out, Histogram* histogram)
    : m_shrink(shrink),
      m_out(out),
      m_histogram(histogram),
      m_rowLength(shrink.SourceRowLength()),
      m_rows(size_t(kRingRows) * m_rowLength),
      m_unread(m_rowLength),
      m_neededFrom(shrink.UpperRow(0))
{
    static_assert(kWakeBatch + 2 < kRingRows, "the decoder must never wait on a sleeping worker");
    m_thread = std::thread(&ShrinkWorker::Run, this);
}

ShrinkWorker::~ShrinkWorker()
{
    // After Finish or Abandon the thread is no longer joinable. Destroying one that still is would
    // terminate the program.
    if (m_thread.joinable())
        Abandon();
}

bool ShrinkWorker::SlotFree(int row) const
{
    // Rows 64 apart share a slot. With m_neededFrom at 10, row 73 is free, but row 74 would
    // overwrite row 10.
    return row < m_neededFrom.load() + kRingRows;
}

bool ShrinkWorker::RowIsRead(int row)
{
    // Upper and lower rows both grow with the output row, and the two are at
    // most one apart: of the output rows whose lower row is `row` or later,
    // only the first can read it.
    const int height = m_shrink.Height();
    while (m_decoderOutputRow < height && m_shrink.LowerRow(m_decoderOutputRow) < row)
        ++m_decoderOutputRow;
    return m_decoderOutputRow < height && m_shrink.UpperRow(m_decoderOutputRow) <= row;
}

unsigned char* ShrinkWorker::RowFor(int row)
{
    if (!RowIsRead(row))
        return m_unread.data();
    // The slot's previous row must be behind the worker.
    if (!SlotFree(row)) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_decoderWaitsFor = row;
        m_changed.wait(lock, [&] { return SlotFree(row) || m_abandoned; });
        m_decoderWaitsFor = -1;
    }
    return Slot(row);
}

void ShrinkWorker::Written(int row)
{
    m_decoded = row + 1;
    const int wakesAt = m_workerWakesAt;
    if (wakesAt >= 0 && row + 1 >= wakesAt) {
        // Without the lock, this wake could fall between the worker's test and its sleep, and be
        // lost.
        std::lock_guard<std::mutex> lock(m_lock);
        m_changed.notify_all();
    }
}

bool ShrinkWorker::Finish()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_ended = true;
        m_changed.notify_all();
    }
    m_thread.join();
    return m_complete;
}

void ShrinkWorker::Abandon()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_abandoned = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

bool ShrinkWorker::WaitForRow(int row)
{
    if (m_decoded > row)
        return true;
    // Woken for a batch of rows, not for each one; never for more rows
    // than the shrink reads. The window starts at most one row above `row`,
    // so the decoder can always get this far without waiting for a slot.
    const int lastNeeded = m_shrink.LowerRow(m_shrink.Height() - 1);
    std::unique_lock<std::mutex> lock(m_lock);
    m_workerWakesAt = std::min(row + 1 + kWakeBatch, lastNeeded + 1);
    m_changed.wait(lock, [&] { return m_decoded >= m_workerWakesAt || m_abandoned || m_ended; });
    m_workerWakesAt = -1;
    return !m_abandoned && m_decoded > row;
}

void ShrinkWorker::Release(int firstRowStillNeeded)
{
    m_neededFrom = firstRowStillNeeded;
    const int waitsFor = m_decoderWaitsFor;
    if (waitsFor >= 0 && SlotFree(waitsFor)) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_changed.notify_all();
    }
}

void ShrinkWorker::Run()
{
    const int height = m_shrink.Height();
    const size_t stride = size_t(m_shrink.Width()) * 3;
    for (int row = 0; row < height; ++row) {
        if (!WaitForRow(m_shrink.LowerRow(row)))
            return;
        unsigned char* out = m_out + size_t(row) * stride;
        m_shrink.ShrinkRow(row, Slot(m_shrink.UpperRow(row)), Slot(m_shrink.LowerRow(row)), out);
        if (m_histogram)
            m_histogram->CountRow(out, size_t(m_shrink.Width()));
        // The window moves on to the next output row's first row before the
        // worker waits for that row's last one.
        Release(row + 1 < height ? m_shrink.UpperRow(row + 1) : INT_MAX - kRingRows);
    }
    m_complete = true;
}
