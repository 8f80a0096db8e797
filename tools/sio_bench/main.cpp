// sio-bench: connects the native Socket.IO client to a server that answers the event
// "bench" with the same argument, then prints the connect time, the median and 99th
// percentile round trip and the resident memory of the idle connected client.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/loop/main_loop.h"
#include "platform/loop/real_time_loop_driver.h"
#include "platform/net/socketio/socket_io_client.h"

namespace {

using Clock = std::chrono::steady_clock;
// Applies to the connection and to each round separately, not to the whole run.
constexpr auto kPatience = std::chrono::seconds(20);
// These rounds are sent and awaited like the others but not recorded: with 1000 measured rounds,
// sequences 0 to 19 warm up and 20 to 1019 count.
constexpr int kWarmUpRounds = 20;

// The argument of every round: about the size of a turn message of a match.
nlohmann::ordered_json benchArgument(int sequence) {
    // The JSON library makes an object of a list whose elements are all pairs starting with a
    // string; the token list holds plain numbers and so stays an array.
    return {{"seq", sequence},
            {"tableId", "bench-table"},
            {"userId", "42"},
            {"playerType", "Real"},
            {"tokens", {0, 12, 25, 57}}};
}

// Linux reports VmRSS in kB; std::stol skips the leading blanks and stops before the unit. Gives
// -1 where the file or the line does not exist.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

std::int64_t percentile(const std::vector<std::int64_t>& sorted, double fraction) {
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Socket.IO client round-trip benchmark"};
    std::string url;
    int rounds = 1000;
    app.add_option("--url", url, "Socket.IO server, e.g. http://127.0.0.1:3002/socket.io/")
        ->required();
    // At least one measured round guarantees that percentile() gets a sample.
    app.add_option("--rounds", rounds, "measured round trips")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    ludo::platform::MainLoop loop;
    ludo::platform::RealTimeLoopDriver driver(loop);
    ludo::platform::SocketIoOptions options;
    options.url = url;
    ludo::platform::SocketIoClient client(options, driver.poster());
    std::string error;
    // Sequences start at 0, so -1 matches no round before the first answer.
    int answered = -1;
    client.onError([&](const std::string& message) { error = message; });
    client.onDisconnect([&](const std::string& reason) { error = "disconnected: " + reason; });
    client.onEvent([&](const std::string& name, const nlohmann::ordered_json& args) {
        if (name != "bench" || args.empty() || !args[0].is_object()) return;
        const auto seq = args[0].find("seq");
        if (seq != args[0].end() && seq->is_number_integer()) answered = seq->get<int>();
    });

    const auto opened = Clock::now();
    client.open();
    // An error ends the wait early as well, so it is tested again afterwards. If the wait fails
    // with no error text, the time ran out.
    if (!driver.runUntil([&] { return client.isConnected() || !error.empty(); }, kPatience) ||
        !error.empty()) {
        std::cerr << "sio-bench: cannot connect to " << url << ": "
                  << (error.empty() ? "time-out" : error) << "\n";
        return 1;
    }
    const auto connectMs = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();

    std::vector<std::int64_t> roundTrips;
    for (int sequence = 0; sequence < kWarmUpRounds + rounds; ++sequence) {
        const auto sent = Clock::now();
        client.emit("bench", benchArgument(sequence));
        // Only one round is in flight at a time: the next is sent once the answer carries this
        // exact sequence number.
        if (!driver.runUntil([&] { return answered == sequence || !error.empty(); }, kPatience) ||
            !error.empty()) {
            std::cerr << "sio-bench: round " << sequence
                      << " failed: " << (error.empty() ? "time-out" : error) << "\n";
            return 1;
        }
        if (sequence >= kWarmUpRounds) {
            roundTrips.push_back(
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count());
        }
    }
    // Read before close(), while the client is still connected.
    const long rssKb = residentKilobytes();
    std::sort(roundTrips.begin(), roundTrips.end());

    std::cout << "connect_ms " << connectMs << "\n"
              << "rtt_median_us " << percentile(roundTrips, 0.5) << "\n"
              << "rtt_p99_us " << percentile(roundTrips, 0.99) << "\n"
              << "rss_kb " << rssKb << "\n";
    client.close();
    return 0;
}
