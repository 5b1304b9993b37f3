function onCreate() x = {1, 2, {y = 3}} end
function onUpdate(e) return e * 2 end
