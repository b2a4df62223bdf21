#include "ai_xmlnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// The numbers of attributes as the C library prints them: "%d", "%lf" by its own code, "%lg" by the library.
TEST(XmlNumbers, FormattedAsTheCLibraryDoes) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  1e-7,
                                  -1e-7,
                                  4.9e-7,
                                  5e-7,
                                  5.000001e-7,
                                  0.0078125, // 7812.5 millionths: a tie, to even
                                  0.0234375, // 23437.5: to even upwards
                                  -0.0078125,
                                  2.5e-6,
                                  123456.7890125,
                                  0.1,
                                  0.3,
                                  1.0 / 3.0,
                                  -2.0 / 3.0,
                                  999999.9999995,
                                  9.2233720368547e12,
                                  9.3e12, // beyond 2^63 millionths: the library's
                                  4503599627370495.5,
                                  1e18,
                                  -1e300,
                                  1e308,
                                  5e-324,
                                  -5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Ties at 17 significant digits (to even downwards and upwards), last digits that round up into a power of ten,
    // and the ends of the range the exact form computes itself.
    for (double v :
         {2000000000000000.25, 2000000000000000.75, -2000000000000000.25, 9.99999999999999999e-5, 0.99999999999999994,
          9999999999999999.0, 99999999999999990.0, 1e16, 1e17, 1e-15, 1e-16, 1e-17, 0.038, 0.1 + 0.2})
        values.push_back(v);
    uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 20000; i++) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double random;
        memcpy(&random, &state, sizeof(random));
        values.push_back(random);
        values.push_back(static_cast<double>(static_cast<int64_t>(state % 2000000001) - 1000000000) / 1024.0);
        values.push_back(static_cast<double>(state % 100000000) * 1e-9);
        // every decade a project's exact numbers span, and a little beyond
        values.push_back(static_cast<double>(state % 1000000007) * std::pow(10.0, static_cast<int>(state % 41) - 25));
    }
    for (double v : values) {
        for (int format : {-1, 0, 1}) {
            char expected[512];
            snprintf(expected, sizeof expected, format == 0 ? "%lg" : "%lf", v);
            char got[512];
            const int n = aiXmlFormatNumber(got, v, format);
            ASSERT_STREQ(got, expected) << "format " << format;
            ASSERT_EQ(n, static_cast<int>(strlen(expected)));
        }
        for (int precision : {16, 15, 6, 1, 0}) {
            char expected[64];
            snprintf(expected, sizeof expected, "%.*lE", precision, v);
            char got[64];
            const int n = aiXmlFormatScientific(got, v, precision);
            ASSERT_STREQ(got, expected) << "precision " << precision;
            ASSERT_EQ(n, static_cast<int>(strlen(expected)));
        }
    }
    for (int v : {0, 7, -7, 10, -10, 2147483647, -2147483647 - 1}) {
        char got[32];
        aiXmlFormatNumber(got, v);
        EXPECT_EQ(std::string(got), std::to_string(v));
    }
}
