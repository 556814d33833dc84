#pragma once
// InitializableDataAsset: the base of data assets that need one
// initialisation after they are loaded. InitIfNeeded() runs Init() the first
// time only.

namespace morvex {

class InitializableDataAsset {
public:
    virtual ~InitializableDataAsset() = default;
    virtual void Init() {}
    void InitIfNeeded() {
        if (_isInitialized) return;
        Init();
        _isInitialized = true;
    }
    bool IsInitialized() const { return _isInitialized; }

protected:
    bool _isInitialized = false;
};

}  // namespace morvex
