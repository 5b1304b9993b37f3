local t = setmetatable({}, {__index = function(t, k) return k end})
function onEvent(n, a, b) return t[n] end
