/*
 * Holds planned failures and write replacements in the order they were added; a lookup takes the
 * first match and uses up one of its counts.
 */
#include "sdk/Faults.h"

namespace sdksim {

const char* const kPropertyReadRule = "property read";

void FaultTable::Fail(const std::string& call, EdsError code, int times, int64_t match)
{
    // A count of 0 would drop to -1 on its first use, which is kAlways, so such a rule is not
    // stored.
    if (times == 0)
        return;
    m_failures.push_back(Failure{call, code, times, match});
}

void FaultTable::ReplaceWrite(EdsPropertyID id, std::vector<uint8_t> replacement, int times)
{
    if (times == 0)
        return;
    m_replacements.push_back(Replacement{id, std::move(replacement), times});
}

EdsError FaultTable::Take(const std::string& call, int64_t firstArgument)
{
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (it->call != call || (it->match != kAnyArgument && it->match != firstArgument))
            continue;
        EdsError code = it->code;
        // The code is copied out first because erasing invalidates the iterator.
        if (it->remaining != kAlways && --it->remaining == 0)
            m_failures.erase(it);
        return code;
    }
    return kEdsErr_OK;
}

bool FaultTable::TakeReplacement(EdsPropertyID id, std::vector<uint8_t>& replacement)
{
    for (auto it = m_replacements.begin(); it != m_replacements.end(); ++it) {
        if (it->id != id)
            continue;
        replacement = it->bytes;
        if (it->remaining != kAlways && --it->remaining == 0)
            m_replacements.erase(it);
        return true;
    }
    return false;
}

}  // namespace sdksim
