// A configuration small enough to search exhaustively in a test (1296 combinations), with
// plants large enough that the capacity limit rules some of them out.
#pragma once

#include <string_view>

namespace powermix::testing {

inline constexpr std::string_view SmallMixConfig = R"([General]
AvDemand=6500

[PP1]
name=Coal
max_power=6
min_power=3
flexibility=3
investment_cost=0.6
running_cost=1.2
co2_prod=0.9
maxNumber=2

[PP2]
name=Gas
max_power=2.5
min_power=0
flexibility=2.5
investment_cost=0.3
running_cost=2.2
co2_prod=0.5
maxNumber=2

[PP3]
name=Nuclear
max_power=4
min_power=4
flexibility=0
investment_cost=1.6
running_cost=0.25
co2_prod=0.01
maxNumber=1

[PP4]
name=Wind
max_power=1.5
flexibility=0
investment_cost=1
co2_prod=0.01
maxNumber=3

[PP5]
name=Solar
max_power=2
investment_cost=0.6
co2_prod=0.04
maxNumber=2

[PP6]
name=Hydro
max_power=1.8
min_power=0.6
flexibility=1.8
investment_cost=1.3
co2_prod=0.02
maxNumber=1

[PP7]
name=Reserve
max_power=1
min_power=-1
flexibility=2
investment_cost=1.3
co2_prod=0.02
max_reserve=12
maxNumber=2
)";

}  // namespace powermix::testing
