#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/StatsHistory.h"

// The statistics window's chart of the last days: a pair of bars per day, deals played behind
// deals won, scaled to the busiest day. The bars are the builder's; they stand on the bottom of
// their column and grow upward.
class StatsChart : public Platform::Component {
public:
    struct Column {
        Platform::Handle<Platform::UI::RectTransform> played, won;
    };
    std::vector<Column> columns;
    // The height of a column's full bar, in canvas units.
    float barHeight = 200;
    // Shows the busiest day's count ("most 7 a day"), so the bars have a scale.
    Platform::Handle<Platform::UI::Text> scaleText;

    // One day per column, oldest first; extra days or columns are left out.
    void Show(const std::vector<Shell::StatsHistory::Day>& days);
    // The bar heights last shown, for tests: {played, won} per column.
    const std::vector<std::pair<float, float>>& heights() const { return heights_; }

private:
    std::vector<std::pair<float, float>> heights_;
};
