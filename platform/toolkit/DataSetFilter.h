#pragma once

#include <QString>

#include <memory>
#include <vector>

class DataSet;

// A row filter compiled from text: comparisons of a field with a number, True / False or a
// quoted text (=, <>, <, <=, >, >=), joined by AND / OR, with parentheses. Text compares without
// regard to case; a Null cell satisfies no comparison.
class DataSetFilter {
public:
    // Null with a message when the text is not such a filter for this data set.
    static std::unique_ptr<DataSetFilter> Parse(const QString& text, const DataSet& data,
                                                QString* error);
    ~DataSetFilter();

    bool Matches(int row) const;

    struct Node;

private:
    DataSetFilter(const DataSet& data, std::vector<Node> nodes);
    bool Evaluate(int node, int row) const;

    const DataSet& data;
    std::vector<Node> nodes; // the root is the last one
};
