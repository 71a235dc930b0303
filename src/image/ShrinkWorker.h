#pragma once
// Shrinks a large picture's decoded rows, and counts the histogram of the
// result, on a thread of its own while the decoder reads the rows after
// them: the fit into a box then takes about as long as the library's decode
// alone. The work and its order are those of the decoder's own loop, so the
// pixels and bins are the same.
//
// The decoder writes source row r into RowFor(r) and then calls Written(r),
// in row order; afterwards Finish() waits for the last output row, or
// Abandon() stops the worker after a failed decode (as the destructor does
// with a worker still running).
//
// Neither side ever waits for the other while the other waits too: the
// ring's window starts at the first row the current output row reads, the
// worker waits for no more rows than fit in the window, and rows no output
// row reads never take a slot, so the decoder runs past them at once
// however far apart two output rows' source rows lie.

#include "image/BilinearShrink.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class Histogram;

class ShrinkWorker
{
public:
    // Pictures of at least this many decoded pixels are worth a thread.
    static const long long kMinimumSourcePixels = 1000000;

    // `out` receives shrink.Height() rows of shrink.Width() RGB pixels;
    // `histogram` (may be null) counts them.
    ShrinkWorker(const BilinearShrink& shrink, unsigned char* out, Histogram* histogram);
    ~ShrinkWorker();

    ShrinkWorker(const ShrinkWorker&) = delete;
    ShrinkWorker& operator=(const ShrinkWorker&) = delete;

    // Where source row `row` is to be decoded; waits while the worker still
    // needs the row that was there before.
    unsigned char* RowFor(int row);
    // Source rows up to `row` are decoded.
    void Written(int row);

    // No more rows come: waits for the worker and tells whether every output
    // row was made (a decoder that stopped short leaves the rest unwritten).
    bool Finish();
    void Abandon();

private:
    void Run();
    unsigned char* Slot(int row) { return m_rows.data() + size_t(row % kRingRows) * m_rowLength; }
    const unsigned char* Slot(int row) const { return m_rows.data() + size_t(row % kRingRows) * m_rowLength; }
    // Waits until source row `row` is decoded; false when the decode was abandoned.
    bool WaitForRow(int row);
    bool SlotFree(int row) const;
    void Release(int firstRowStillNeeded);
    // On the decoder's side: whether some output row reads source row `row`
    // (asked in row order).
    bool RowIsRead(int row);

    // Rows in flight between the two threads, and how many rows the worker
    // lets the decoder get ahead before it is woken.
    static const int kRingRows = 64;
    static const int kWakeBatch = 24;

    const BilinearShrink& m_shrink;
    unsigned char* m_out;
    Histogram* m_histogram;
    size_t m_rowLength;
    std::vector<unsigned char> m_rows;
    std::vector<unsigned char> m_unread;  // where the rows no output row reads are decoded
    int m_decoderOutputRow = 0;           // the decoder's side: the first output row not yet below its row

    // The counters are read and written without the lock; the lock and the
    // condition only put a side to sleep and wake it. Each side publishes
    // that it sleeps before it looks at the other's counter once more, and
    // the other looks at that after it moves its counter (all sequentially
    // consistent), so one of the two always sees the other.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::atomic<int> m_decoded{0};          // source rows written so far
    std::atomic<int> m_neededFrom;          // the worker reads no row before this one again
    std::atomic<int> m_workerWakesAt{-1};   // the worker sleeps until this many rows are decoded
    std::atomic<int> m_decoderWaitsFor{-1}; // the decoder sleeps until this row's slot is free
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_ended{false};       // the decoder writes no more rows
    std::atomic<bool> m_complete{false};    // every output row is made

    std::thread m_thread;
};
