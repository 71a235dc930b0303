/*
 * Stores token values together with the order in which their keys arrived, and replaces the tokens
 * in a text. New keys enter through operator[] alone, which adds them to both containers, so the
 * two hold the same keys. SubstitutionOrder sorts the keys by the fixed table and then pulls
 * longer keys ahead of those they begin with; DoSubstitutions follows that list.
 */
#include "camera/StringMap.h"

#include <algorithm>

namespace {

// One token a line, in the order the names have always been built with.
const char* const kTokenOrder[] = {
    "%7", "%O", "%t", "%o", "%m", "%W", "%b", "%v", "%X", "%i",
    "%T6", "%T2", "%T1", "%T5", "%T3", "%T4", "%T",
    "%n", "%c", "%L", "%Y", "%d", "{imageCounter6}", "%l", "{imageCounter}",
    "%y", "%5", "%A", "%a", "%S", "%1", "%4", "%9", "%M", "%j",
    "%3", "%2", "%8", "%6", "{cameraFilename}", "%z", "{comment}", "%p",
    "%H", "{imageCounter5}", "%I", "%B", "%e", "%x", "%V", "%D",
};

}  // namespace

const std::vector<wxString>& NamingTokenOrder()
{
    static const std::vector<wxString> order(std::begin(kTokenOrder), std::end(kTokenOrder));
    return order;
}

wxString& MyStringMap::operator[](const wxString& key)
{
    auto found = m_values.find(key);
    if (found != m_values.end())
        return found->second;
    // Only a new key is listed; a second entry would make it be replaced twice.
    m_insertionOrder.push_back(key);
    return m_values[key];
}

bool MyStringMap::Has(const wxString& key) const
{
    return m_values.count(key) != 0;
}

wxString MyStringMap::Get(const wxString& key) const
{
    // Unlike operator[], a lookup here adds no key.
    auto found = m_values.find(key);
    return found == m_values.end() ? wxString() : found->second;
}

std::vector<wxString> MyStringMap::SubstitutionOrder() const
{
    const std::vector<wxString>& tokens = NamingTokenOrder();
    auto rank = [&tokens](const wxString& key) {
        auto at = std::find(tokens.begin(), tokens.end(), key);
        return static_cast<size_t>(at - tokens.begin());  // unknown keys rank last
    };

    std::vector<wxString> base = m_insertionOrder;
    // Unknown keys all share one rank, so only a stable sort keeps them in insertion order.
    std::stable_sort(base.begin(), base.end(),
                     [&rank](const wxString& a, const wxString& b) { return rank(a) < rank(b); });

    // Each key's root: the shortest other key it begins with, "" for none.
    std::vector<wxString> roots;
    roots.reserve(base.size());
    for (const wxString& key : base)
    {
        // Taking the shortest match means a root never has a root itself, so each key is emitted
        // once. "%T1" has the root "%T", but "{imageCounter5}" has none, as "{imageCounter}"
        // differs from it at the brace.
        wxString root;
        for (const wxString& other : base)
            if (other != key && !other.empty() && key.StartsWith(other) &&
                (root.empty() || other.length() < root.length()))
                root = other;
        roots.push_back(root);
    }

    std::vector<wxString> order;
    order.reserve(base.size());
    for (size_t i = 0; i < base.size(); ++i)
    {
        if (!roots[i].empty())
            continue;  // emitted just before its root
        // An unknown key "%Tx" sorts after "%T" but is still emitted before it here.
        for (size_t j = 0; j < base.size(); ++j)
            if (!roots[j].empty() && roots[j] == base[i])
                order.push_back(base[j]);
        order.push_back(base[i]);
    }
    return order;
}

void DoSubstitutions(MyStringMap& tags, wxString& text)
{
    for (const wxString& key : tags.SubstitutionOrder())
    {
        // Replace needs a non-empty search text.
        if (key.empty())
            continue;
        // A comment "%e" becomes the extension, as %e comes later in the order; a comment "%d"
        // stays, as %d has already been replaced.
        text.Replace(key, tags.Get(key), true);
    }
}
