#pragma once

// The fixed values that are ours to choose: cipher keys, the web API's signing
// salt, analytics ids and the service address. Stored key maps and the vendor's
// service depend on them, so they change only together with those.
namespace QuibConstants {

// AES key and IV texts of the text cipher (32 printable ASCII characters each;
// only the IV's first 16 bytes take part).
inline constexpr char kTextCipherKey[] = "Qb+7vK2m#Lx9Wq4Tz8Rn1Hd5Yf3Jc6Ps";
inline constexpr char kTextCipherIv[] = "Vn3Gk8Xt1Bq6Mz9Ld4Wr7Hc2Jy5Fp0Se";

// AES key and IV texts of the finger-print field cipher in key-map files.
inline constexpr char kFingerPrintKey[] = "Fp4Kx8Nq2Vb6Zt0Lm3Rw7Hj1Yc5Gd9Se";
inline constexpr char kFingerPrintIv[] = "Ib7Qm2Xv5Kt9Nz1Lr4Wp8Hc3Jy6Fd0Ga";

// Appended to a request body before it is hashed into the X-QUIB-SIGN header.
inline constexpr char kApiSignSalt[] = "qUiB+s1gN@2023";

// The vendor's web service and the analytics endpoint.
inline constexpr char kApiBaseUrl[] = "https://api.quib.zovo.example";
inline constexpr char kAnalyticsBaseUrl[] = "https://www.google-analytics.com";
inline constexpr char kAnalyticsMeasurementId[] = "G-QUIBPLUS01";
inline constexpr char kAnalyticsApiSecret[] = "qbPlusAnalytics4Secret";

// Keys of the hashes that stand for the machine id: the raw id never leaves the
// machine (the web API sends one hash, analytics another).
inline constexpr char kMachineIdAppKey[] = "quib+machine-id/2f6c1e9a";
inline constexpr char kAnalyticsClientIdKey[] = "quib+analytics-client/7d3b5a04";

} // namespace QuibConstants
