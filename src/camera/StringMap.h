#pragma once
// The naming tokens of one picture and their values, and the substitution
// that puts the values into a folder or file-name template.
//
// Substitution order matters: a value may hold the text of another token,
// and "%T" must not eat the start of "%T1". The order is fixed here rather
// than left to a hash table, so names come out the same on every platform.

#include <wx/string.h>

#include <map>
#include <vector>

class MyStringMap
{
public:
    // Inserts the key with an empty value when absent.
    wxString& operator[](const wxString& key);
    bool Has(const wxString& key) const;
    // Empty when absent.
    wxString Get(const wxString& key) const;
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    // Keys in insertion order.
    const std::vector<wxString>& Keys() const { return m_insertionOrder; }
    // Keys in the order DoSubstitutions replaces them: the naming tokens in
    // their fixed order, then other keys in insertion order; a key that
    // begins with another key of the map always comes just before it.
    std::vector<wxString> SubstitutionOrder() const;

private:
    std::map<wxString, wxString> m_values;  // node-based: references stay valid
    std::vector<wxString> m_insertionOrder;
};

// Replaces every key of the map by its value throughout text, key after key
// in SubstitutionOrder(). Each key's search resumes after the value it just
// inserted; later keys do search earlier values.
void DoSubstitutions(MyStringMap& tags, wxString& text);

// The naming tokens in substitution order.
const std::vector<wxString>& NamingTokenOrder();
