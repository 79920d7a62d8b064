(setq a 1 b 2.5 c "text")
(defun c:test (/ x) (setq x (list 1 2 3)) (princ x))
