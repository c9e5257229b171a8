#pragma once
// Test support: records every message box shown while it lives and answers
// each with a fixed button.
#include "platform/vcl/Dialogs.h"

#include <vector>

class BoxRecorder {
public:
    explicit BoxRecorder(vcl::MsgResult answer = vcl::MsgResult::No)
    {
        previous_ = vcl::setMessageInterceptor([this, answer](const vcl::MessageRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    ~BoxRecorder() { vcl::setMessageInterceptor(previous_); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<vcl::MessageRequest> boxes;

private:
    vcl::MessageInterceptor previous_;
};
