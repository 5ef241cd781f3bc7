// A test fixture with a fresh folder of its own, removed afterwards (also when a test
// made it read-only).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/FileIO.h"

namespace vorivuv::test {

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vorivuv-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string ReadAll(const std::string& path) const {
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path, bytes), 0) << path;
    return bytes;
  }
  std::filesystem::path dir_;
};

}  // namespace vorivuv::test
